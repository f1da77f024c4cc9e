// AudioCtrl: the configuration's audio switch, checked each frame until it has hidden the panel.
#include "drive/audio_ctrl.hpp"

#include "ads/ad_controller.hpp"
#include "platform/engine/references.hpp"

namespace lh {

void AudioCtrl::checkAudio() {
  if (countAudio > 0) return;
  // Before the controller or its configuration is there, try again next frame.
  const AdController* controller = AdController::Instance(engine()).tryGet();
  if (!controller) return;
  const AdInfo* info = controller->GetAdInfo();
  if (!info || info->audio != 1) return;
  audioPanel->setActive(false);
  ++countAudio;
}

void AudioCtrl::references(ReferenceVisitor& v) const { v.required("audioPanel", audioPanel); }

}  // namespace lh
