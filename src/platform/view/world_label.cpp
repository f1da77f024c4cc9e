// World labels join the registry while enabled, so a front end finds them without a tree walk.
#include "platform/view/world_label.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace lh {

void WorldLabel::onEnable() { WorldLabelRegistry::of(engine()).add(*this); }

void WorldLabel::onDisable() { WorldLabelRegistry::of(engine()).remove(*this); }

WorldLabelRegistry& WorldLabelRegistry::of(Engine& engine) {
  return engine.services().getOrAttach<WorldLabelRegistry>();
}

void WorldLabelRegistry::add(WorldLabel& label) {
  std::erase(labels_, &label);
  labels_.push_back(&label);
}

void WorldLabelRegistry::remove(WorldLabel& label) { std::erase(labels_, &label); }

}  // namespace lh
