// References to the drive's button objects, set in the scene; nothing uses them.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/references.hpp"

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

  // Nothing reads them: a drive sets those of the buttons it has.
  void references(ReferenceVisitor& v) const override {
    v.optional("nextBtn", nextBtn);
    v.optional("nextBtnBackup", nextBtnBackup);
    v.optional("watchBtn", watchBtn);
    v.optional("watchBtnBackup", watchBtnBackup);
    v.optional("pauseBtn", pauseBtn);
    v.optional("pauseBtnBackup", pauseBtnBackup);
    v.optional("pauseBtnDefault", pauseBtnDefault);
  }
};

}  // namespace lh
