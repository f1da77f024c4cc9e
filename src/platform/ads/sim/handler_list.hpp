// Network-wide handlers, each kept with its owner and skipped once the owner is gone.
#pragma once

#include <utility>
#include <vector>

#include "platform/ads/owner.hpp"

namespace lh {

template <class H>
class HandlerList {
 public:
  void add(Owner owner, H handler) { entries_.push_back({std::move(owner), std::move(handler)}); }

  /// Calls `call(handler)` for every handler whose owner lives, after dropping the dead ones. A handler
  /// added meanwhile waits for the next delivery; one whose owner dies meanwhile is skipped.
  template <class F>
  void deliver(F&& call) {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.alive(); });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owner.alive()) call(e.handler);
    }
  }

 private:
  struct Entry {
    Owner owner;
    H handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace lh
