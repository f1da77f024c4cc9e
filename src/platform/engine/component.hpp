// Base of everything attached to a GameObject: gives it its object, transform and engine.
#pragma once

#include "platform/engine/object.hpp"

namespace lh {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const { return *engine_; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  Engine* engine_ = nullptr;
};

}  // namespace lh
