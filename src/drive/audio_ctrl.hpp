// Hides the drive's audio panel once the remote configuration says so (its `audio` switch at 1).
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class AudioCtrl : public Behaviour {
 public:
  Ref<GameObject> audioPanel;
  /// Times the panel was hidden; above 0 the checks end.
  std::int32_t countAudio = 0;

  void references(ReferenceVisitor& v) const override;

  void start() override { checkAudio(); }
  void update() override { checkAudio(); }

 private:
  /// Until the panel has been hidden: hides it when the configuration is there with audio = 1.
  void checkAudio();
};

}  // namespace lh
