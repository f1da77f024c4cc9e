// The per-hook lists of the frame phases, kept in creation order.
#include "platform/engine/hook_lists.hpp"

#include <algorithm>

namespace lh {

void HookLists::set(Behaviour& b, bool listed) {
  for (std::size_t h = 0; h < kFrameHooks; ++h) {
    const HookMask bit = hookBit(static_cast<Hook>(h));
    // Skips hooks the class lacks and lists already in the wanted state, so repeated calls neither
    // add `b` twice nor erase it when absent.
    if (!(b.hooks_ & bit) || static_cast<bool>(b.listed_ & bit) == listed) continue;
    if (listed) {
      lists_[h].insert(&b);
      b.listed_ = static_cast<HookMask>(b.listed_ | bit);
    } else {
      lists_[h].erase(&b);
      b.listed_ = static_cast<HookMask>(b.listed_ & ~bit);
    }
  }
}

// Index of the first item with a higher order. For orders 2, 5, 9, `after(5)` and `after(6)` both
// give 2.
std::size_t HookLists::List::after(std::uint64_t order) const {
  const auto before = [](std::uint64_t o, const Behaviour* b) { return o < b->order_; };
  return static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), order, before) -
                                  items.begin());
}

void HookLists::List::insert(Behaviour* b) {
  // Usually at the end: the newest behaviour starting.
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(after(b->order_)), b);
  ++version;
}

void HookLists::List::erase(const Behaviour* b) {
  // `b` must be on the list: it then sits just before `after` its own order, at index 1 for order
  // 5 in 2, 5, 9.
  const auto at = items.begin() + static_cast<std::ptrdiff_t>(after(b->order_)) - 1;
  items.erase(at);
  ++version;
}

}  // namespace lh
