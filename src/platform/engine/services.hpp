// The services an engine hands to its behaviours (stored settings, device, ads, network, settings),
// keyed by type. Attached by the program or a test; one engine never sees another's.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lh {

class ServiceLocator {
 public:
  ServiceLocator() = default;
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;
  ~ServiceLocator() { clear(); }

  /// Attaches `service`, replacing one of the same type. The locator shares ownership.
  template <class T>
  void attach(std::shared_ptr<T> service) {
    put(key<T>(), std::move(service));
  }
  /// Attaches a service that the caller owns and keeps alive for the engine's lifetime.
  template <class T>
  void attachUnowned(T& service) {
    put(key<T>(), std::shared_ptr<void>(static_cast<void*>(&service), [](void*) {}));
  }
  template <class T>
  T* find() const {
    for (const auto& [k, service] : services_)
      if (k == key<T>()) return static_cast<T*>(service.get());
    return nullptr;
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
  /// Lets go of every service, the last attached first: one made from others (the app-open ad manager
  /// from the ad networks) goes before them.
  void clear() {
    auto services = std::exchange(services_, {});
    while (!services.empty()) services.pop_back();
  }

 private:
  // A replacement goes to the end, as if attached first now.
  void put(const void* k, std::shared_ptr<void> service) {
    std::erase_if(services_, [k](const auto& entry) { return entry.first == k; });
    services_.emplace_back(k, std::move(service));
  }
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
  // In attach order; an engine has a few dozen at most, so a scan finds one as fast as a hash would.
  std::vector<std::pair<const void*, std::shared_ptr<void>>> services_;
};

}  // namespace lh
