// Base of everything a scene owns, and Ref<T>: a weak handle that throws MissingReference when dead.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace lh {

/// Thrown when a script uses a reference that was never set or whose object is gone. The runtime
/// catches it at every dispatch boundary, logs it and carries on with the next step.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

/// Scene-owned things share one life token each; weak handles watch it.
class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// Expires when the object is destroyed (the runtime kills it before the memory goes).
  std::weak_ptr<void> lifeToken() const { return token_; }
  bool alive() const { return token_ != nullptr; }

 protected:
  friend class ObjectLifecycle;
  void killToken() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : ptr_(&target), token_(target.lifeToken()) {}
  Ref(T* target) {
    if (target) *this = Ref(*target);
  }
  /// A handle to `target` that lives as long as `owner`: an interface that an object implements.
  Ref(T& target, const Object& owner) : ptr_(&target), token_(owner.lifeToken()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.raw()), token_(other.token()) {}

  /// True while the target lives.
  bool valid() const { return ptr_ != nullptr && !token_.expired(); }
  explicit operator bool() const { return valid(); }

  T& get() const {
    if (!valid()) throw MissingReference(ptr_ ? "reference to a destroyed object" : "reference not set");
    return *ptr_;
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }
  /// The target, or null when empty or destroyed; never throws.
  T* tryGet() const { return valid() ? ptr_ : nullptr; }
  void reset() { *this = Ref(); }

  bool operator==(const Ref& o) const { return tryGet() == o.tryGet(); }

  T* raw() const { return ptr_; }
  const std::weak_ptr<void>& token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace lh
