// Handlers and listeners tied to the life of the object that registered them.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "platform/engine/object.hpp"

namespace lh {

/// Who registered a handler. Networks check it before every delivery and drop the handler once
/// the owner is destroyed, so no callback reaches a dead manager.
class Owner {
 public:
  Owner(const Object& object) : token_(object.lifeToken()) {}
  /// A token from `Object::lifeToken()`; an empty token is an owner that is already gone.
  explicit Owner(std::weak_ptr<void> token) : token_(std::move(token)) {}

  bool alive() const { return !token_.expired(); }

 private:
  std::weak_ptr<void> token_;
};

/// A listener interface together with its owner: the script object that implements it.
template <class T>
class OwnedListener {
 public:
  template <class O>
  requires std::derived_from<O, T> && std::derived_from<O, Object> OwnedListener(O& object)
      : ref_(Ref<O>(object)) {}

  /// The listener, or null once its owner is gone.
  T* get() const { return ref_.tryGet(); }
  Owner owner() const { return Owner(ref_.token()); }
  const Ref<T>& ref() const { return ref_; }

 private:
  Ref<T> ref_;
};

}  // namespace lh
