// A scene object: name, tag, active flag, parent and children, a transform and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/hook_mask.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/transform.hpp"

namespace lh {

class Behaviour;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  /// Shows or hides the object. Components below it get onEnable/onDisable as their
  /// active-in-hierarchy state changes (and awake the first time they become active).
  void setActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  /// True only when this object and every parent are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// When the object was last shown, counted per engine: 0 if it has not been shown since the scene
  /// was built, higher for a later show. Panels opened later are drawn over their siblings.
  std::uint64_t shownOrder() const { return shownOrder_; }

  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* root();
  /// Child (or deeper descendant) by a '/'-separated path of names, active or not.
  GameObject* findChild(std::string_view path) const;
  /// "Root/Child/Leaf".
  std::string path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }

  /// Creates a component; its fields may be set before the runtime runs its awake.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    HookMask hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) hooks = hookMaskOf<T>();
    attach(std::move(owned), hooks);
    return ref;
  }
  /// First component of type T (or derived), or null.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The component a script relies on; throws MissingReference when the object has none.
  template <class T>
  T& requireComponent() const {
    if (T* t = getComponent<T>()) return *t;
    throw MissingReference("no such component on " + path());
  }
  template <class T>
  T* getComponentInChildren() const {
    if (T* own = getComponent<T>()) return own;
    for (GameObject* child : children_)
      if (T* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool persistent() const { return persistent_; }
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class ObjectLifecycle;
  // `hooks`: the hooks of the component's class, when it is a behaviour.
  void attach(std::unique_ptr<Component> component, HookMask hooks);
  void refreshHierarchy(bool parentActive);
  void markDestroyed() { killToken(); }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the runtime activates the object
  std::uint64_t shownOrder_ = 0;
  bool persistent_ = false;
  bool live_ = false;  // the runtime has activated it once; until then flags are only recorded
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// The first of `objects` active in the hierarchy (the drive's chosen truck among the sixteen built);
/// none when none is. Unset slots are passed over.
GameObject* firstActiveInHierarchy(const std::vector<Ref<GameObject>>& objects);

}  // namespace lh
