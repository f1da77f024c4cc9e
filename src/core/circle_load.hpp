// A loading-screen spinner: turns its rectangle clockwise at 76 degrees per second of game time.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/ui/rect_transform.hpp"

namespace lh {

class circleLoad : public Behaviour {
 public:
  /// The rectangle of this object, taken at the first frame.
  Ref<RectTransform> rect;

  void start() override;
  void update() override;
};

}  // namespace lh
