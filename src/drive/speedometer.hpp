// The speed readout of the drive's HUD: the shown truck's speed in whole km/h, or "R" in reverse.
#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

class Speedometer : public Behaviour {
 public:
  /// The drive's trucks; the first one shown is read.
  std::vector<Ref<GameObject>> trucks;
  Ref<Text> speedText;

  void references(ReferenceVisitor& v) const override;

  void update() override;
};

}  // namespace lh
