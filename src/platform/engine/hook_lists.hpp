// The behaviours each frame phase calls: for every frame hook, the started, active and enabled
// behaviours whose class has it, in creation order. The lists change only when a behaviour is
// enabled, disabled, started or destroyed, so a frame touches nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/hook_mask.hpp"

namespace lh {

class HookLists {
 public:
  /// Puts `b` on the list of each frame hook its class has (`listed`), or takes it off them all.
  void set(Behaviour& b, bool listed);
  std::size_t size(Hook hook) const { return lists_.at(index(hook)).items.size(); }

  /// Calls `call(b)` for the behaviours on the list of `hook` when the call began, in creation order,
  /// each while it is still on it: one taken off meanwhile is skipped, one put back after the
  /// current one is called. `call` returns normally; failures are caught inside it.
  template <class Call>
  void forEach(Hook hook, Call&& call) {
    List& list = lists_[index(hook)];
    for (std::size_t i = 0; i < list.items.size();) {
      Behaviour* b = list.items[i];
      const std::uint64_t version = list.version;
      call(*b);
      // A behaviour's memory goes only at the end of the frame, so `b` still tells its place.
      i = list.version == version ? i + 1 : list.after(b->order_);
    }
  }

 private:
  struct List {
    std::vector<Behaviour*> items;  // by Behaviour::order_
    std::uint64_t version = 0;      // rises with every change, so a walk knows to find its place again
    std::size_t after(std::uint64_t order) const;
    void insert(Behaviour* b);
    void erase(const Behaviour* b);
  };
  static std::size_t index(Hook hook) { return static_cast<std::size_t>(hook); }

  std::array<List, kFrameHooks> lists_;
};

}  // namespace lh
