// The services an engine hands to its behaviours (stored settings, device, ads, network, settings),
// keyed by type. Attached by the program or a test; one engine never sees another's.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lh {

class ServiceLocator {
 public:
  /// Attaches `service`, replacing one of the same type. The locator shares ownership.
  template <class T>
  void attach(std::shared_ptr<T> service) {
    services_[key<T>()] = std::move(service);
  }
  /// Attaches a service that the caller owns and keeps alive for the engine's lifetime.
  template <class T>
  void attachUnowned(T& service) {
    services_[key<T>()] = std::shared_ptr<void>(static_cast<void*>(&service), [](void*) {});
  }
  template <class T>
  T* find() const {
    auto it = services_.find(key<T>());
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  /// Throws std::logic_error, naming the type, when nothing of this type is attached.
  template <class T>
  T& get() const {
    if (T* t = find<T>()) return *t;
    throw std::logic_error("no " + std::string(typeName<T>()) + " attached to this engine");
  }
  /// The attached T, or a default-made one attached first: state that belongs to the engine rather
  /// than to one object (a single-instance slot, a flag every instance of a class shares).
  template <class T>
  T& getOrAttach() {
    if (T* t = find<T>()) return *t;
    auto made = std::make_shared<T>();
    T& ref = *made;
    attach(std::move(made));
    return ref;
  }
  void clear() { services_.clear(); }

 private:
  // The type's name as the compiler spells it; works for types that are only declared here.
  template <class T>
  static std::string_view typeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    const auto from = f.find("T = ") + 4;
    return f.substr(from, f.find_first_of(";]", from) - from);
  }
  // One address per type: works for types that are only declared here.
  template <class T>
  static const void* key() {
    static const char tag = 0;
    return &tag;
  }
  std::unordered_map<const void*, std::shared_ptr<void>> services_;
};

}  // namespace lh
