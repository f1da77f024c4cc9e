// Scene objects: hierarchy, path lookup and the hand-off of activity changes to the engine.
#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace lh {

Transform& Component::transform() const { return owner_->transform(); }

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  // Before the first activation only the flag is recorded, and `activeInHierarchy_` stays false.
  // After it, the lifecycle must make the change.
  if (live_) {
    engine_.lifecycle().setActive(*this, active);
  } else {
    activeSelf_ = active;
  }
}

void GameObject::setParent(GameObject* parent) {
  // Impossible requests are ignored without an error. For A/B/C, moving A under C walks up C, B,
  // A, meets A itself and returns.
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

GameObject* GameObject::root() {
  GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

GameObject* GameObject::findChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* child : children_) {
    // Siblings may share a name. For "A/B", if the first A has no B below it, the search goes on
    // to the next A.
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    if (GameObject* found = child->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void GameObject::attach(std::unique_ptr<Component> component, HookMask hooks) {
  // Owner and engine are set only here, so a component's constructor cannot use `gameObject()` or
  // `engine()`. Both must be in place before the lifecycle hears of the component.
  component->owner_ = this;
  component->engine_ = &engine_;
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_.lifecycle().attach(*this, c, hooks);
}

void GameObject::refreshHierarchy(bool parentActive) {
  // An inactive object turns everything below it inactive, while each child's own `activeSelf_` is
  // kept for when the parent returns.
  activeInHierarchy_ = parentActive && activeSelf_;
  for (GameObject* child : children_) child->refreshHierarchy(activeInHierarchy_);
}

GameObject* firstActiveInHierarchy(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& o : objects)
    if (GameObject* object = o.tryGet(); object && object->activeInHierarchy()) return object;
  return nullptr;
}

}  // namespace lh
