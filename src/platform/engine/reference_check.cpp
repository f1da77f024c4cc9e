// Walks a built scene's behaviours with a visitor that keeps the required references left unset.
#include "platform/engine/reference_check.hpp"

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"

namespace lh {
namespace {

// Collects a line of text for each required reference that is unset, walking every root depth
// first with an object before its children. For each behaviour, check stores the line's prefix in
// where_ and calls references, which reports the fields back through visit. The prefix must be set
// before that call, since a Field knows only its own name and index. Lines go straight into the
// caller's vector, which has to outlive the collector.
class UnsetCollector : public ReferenceVisitor {
 public:
  UnsetCollector(std::string_view scene, std::vector<std::string>& out) : scene_(scene), out_(out) {}

  void check(const GameObject& object) {
    for (const auto& component : object.components()) {
      if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) {
        where_ = std::string(scene_) + "/" + object.path() + ": " + behaviour->className() + ".";
        behaviour->references(*this);
      }
    }
    for (const GameObject* child : object.children()) check(*child);
  }

 private:
  void visit(const Field& field) override {
    if (field.set || field.optional) return;
    std::string line = where_ + std::string(field.name);
    // Tests whether an index is present, not its value, so entry 0 still shows as "[0]".
    if (field.index) line += "[" + std::to_string(*field.index) + "]";
    out_.push_back(line + " is not set");
  }

  std::string_view scene_;
  std::vector<std::string>& out_;
  std::string where_;
};

}  // namespace

std::vector<std::string> unsetReferences(std::string_view scene, const std::vector<GameObject*>& roots) {
  std::vector<std::string> unset;
  UnsetCollector collector(scene, unset);
  for (const GameObject* root : roots) collector.check(*root);
  return unset;
}

}  // namespace lh
