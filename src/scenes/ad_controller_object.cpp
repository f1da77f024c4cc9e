// The ad controller's object and what hangs under it.
#include "scenes/ad_controller_object.hpp"

#include "ads/ad_controller.hpp"
#include "ads/no_ads_canvas.hpp"
#include "platform/settings/settings.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {

using scene::button;
using scene::panel;
using scene::text;

AdController& buildAdController(Engine& e, const Settings& settings) {
  GameObject& root = e.createObject("AdController");
  // Opaque: it stands over the menu's buttons, which must not show through it.
  GameObject& dialog = panel(e, "NoAdsDialog", &root, {0, 0}, {560, 260}, {0.1f, 0.1f, 0.12f, 1.0f});
  dialog.setActive(false);
  // Kept with the controller's object, so a second copy of the controller takes its dialog with it in
  // the frame that built them, before the copy's first frame could keep it too.
  dialog.addComponent<NoAdsCanvas>();
  text(e, "Message", &dialog, "No video is available right now. Try again later.", {0, 40}, 28, {500, 80});
  button(e, "CloseButton", &dialog, "OK", {0, -70}, {[d = Ref<GameObject>(dialog)] { d->setActive(false); }});
  AudioSource& success = scene::sound(e, "SuccessSound", &root, makeClip("success", 1.0));
  auto& controller = root.addComponent<AdController>();
  controller.jsonLink = settings.jsonLink;
  controller._androidAdUnitId_Banner = settings.unyBanner;
  controller._androidAdUnitId_Interstitial = settings.unyInterstitial;
  controller._androidAdUnitId_Rewarded = settings.unyRewarded;
  controller.successUnlock = success;
  controller.NoAdsDialogCanvas = dialog;
  return controller;
}

}  // namespace lh
