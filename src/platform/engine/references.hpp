// The references a script class expects its scene to set, listed by the class for the check after a build.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/object.hpp"

namespace lh {

/// Told of each reference field a behaviour lists in `Behaviour::references`. A behaviour lists the
/// references its scene sets, never those it takes for itself at run time (a component of its own
/// object fetched at the first frame, the truck it placed).
class ReferenceVisitor {
 public:
  virtual ~ReferenceVisitor() = default;

  /// One reference as a visitor sees it: a list's entries come one by one with their index, and an
  /// empty list comes once, without an index, as unset.
  struct Field {
    std::string_view name;
    std::optional<std::size_t> index;
    bool set = false;
    /// The scene may leave it unset: nothing reads it, the class has a defined way of doing without
    /// it, or the path that reads it cannot run in the scenes that leave it out.
    bool optional = false;
  };

  template <class T>
  void required(std::string_view name, const Ref<T>& ref) {
    visit({name, std::nullopt, ref.valid(), false});
  }
  template <class T>
  void required(std::string_view name, const std::vector<Ref<T>>& refs) {
    list(name, refs, false);
  }
  template <class T>
  void optional(std::string_view name, const Ref<T>& ref) {
    visit({name, std::nullopt, ref.valid(), true});
  }
  template <class T>
  void optional(std::string_view name, const std::vector<Ref<T>>& refs) {
    list(name, refs, true);
  }

 protected:
  virtual void visit(const Field& field) = 0;

 private:
  template <class T>
  void list(std::string_view name, const std::vector<Ref<T>>& refs, bool optional) {
    if (refs.empty()) visit({name, std::nullopt, false, optional});
    for (std::size_t i = 0; i < refs.size(); ++i) visit({name, i, refs[i].valid(), optional});
  }
};

}  // namespace lh
