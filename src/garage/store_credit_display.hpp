// The store credit on show in the garage: the balance "coins" that the graded-price buttons spend.
#pragma once

#include <optional>

#include "platform/engine/behaviour.hpp"

namespace lh {

/// Writes the store credit (200000 while never stored) as decimal text into the Text of its own
/// object: at once when it is shown, then in every frame in which the balance has changed.
class StoreCreditDisplay : public Behaviour {
 public:
  void onEnable() override;
  void update() override;

 private:
  void refresh();

  std::optional<int> shown_;
};

}  // namespace lh
