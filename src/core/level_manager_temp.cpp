// LevelManagerTemp: the timed bar, its one interstitial and its one go step.
#include "core/level_manager_temp.hpp"

#include "platform/engine/references.hpp"
#include "platform/engine/time.hpp"

namespace lh {
namespace {
constexpr float kGoDelay = 3.0f;  // scaled seconds from a full bar to the go step
}  // namespace

void LevelManagerTemp::start() {
  doneShow = 0;
  donePlay = 0;
  garageUpdate = requireInterface<GarageGoStep>(*player);
}

void LevelManagerTemp::ButtonLoadScene() {
  isStart = true;
  pLoading->setActive(true);
}

void LevelManagerTemp::update() {
  if (!isStart) return;
  // The bar clamps its value, so filling lands exactly on the maximum.
  if (loadingBar->value() == loadingBar->maxValue()) {
    showAd();
    invoke("goButton", kGoDelay, &LevelManagerTemp::goButton);
  } else {
    loadingBar->setValue(loadingBar->value() + time().deltaTime());
  }
}

void LevelManagerTemp::showAd() {
  if (doneShow > 0) return;
  adObj->requireComponent<MenuInterstitialHook>().showIntersAd();
  ++doneShow;
}

void LevelManagerTemp::goButton() {
  if (donePlay > 0) return;
  pLoading->setActive(false);
  garageUpdate->GoButton();
  ++donePlay;
}

void LevelManagerTemp::references(ReferenceVisitor& v) const {
  v.required("loadingBar", loadingBar);
  v.required("pLoading", pLoading);
  v.required("adObj", adObj);
  v.required("player", player);
}

}  // namespace lh
