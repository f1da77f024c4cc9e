// References to the drive's button objects, set in the scene; nothing uses them.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class ControllerBtn : public Behaviour {
 public:
  Ref<GameObject> nextBtn;
  Ref<GameObject> nextBtnBackup;
  Ref<GameObject> watchBtn;
  Ref<GameObject> watchBtnBackup;
  Ref<GameObject> pauseBtn;
  Ref<GameObject> pauseBtnBackup;
  Ref<GameObject> pauseBtnDefault;
};

}  // namespace lh
