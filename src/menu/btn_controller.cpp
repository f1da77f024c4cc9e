// BtnController: update prompt and mailbox poll.
#include "menu/btn_controller.hpp"

#include "ads/ad_controller.hpp"
#include "core/keys.hpp"
#include "menu/menu_script.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/references.hpp"
#include "platform/store/prefs.hpp"

namespace lh {
namespace {

// The configuration's switches count as on only when they hold exactly 1; until the fetch has
// delivered a record there is none.
const AdInfo* updateRequested(Engine& engine) {
  const AdInfo* info = AdController::Instance(engine)->GetAdInfo();
  return info && info->update == 1 ? info : nullptr;
}

}  // namespace

void BtnController::start() { checkAppValid(); }

void BtnController::update() {
  checkAppValid();
  consumeCoinMailbox(keys::getReward, getReward);
  consumeCoinMailbox(keys::getRewardPangle, getRewardPangle);
}

void BtnController::checkAppValid() {
  if (updateRequested(engine())) panelUpdate->setActive(true);
}

void BtnController::appUrl() {
  const AdInfo* info = updateRequested(engine());
  if (!info) return;
  appUri = info->urlNew;
  service<Device>().openLink(appUri);
}

void BtnController::consumeCoinMailbox(std::string_view key, std::int32_t& lastRead) {
  Prefs& store = service<Prefs>();
  lastRead = store.getInt(key);
  if (lastRead < 1) return;
  coinsUpdate->requireComponent<MenuScript>().MyCoinsGet();
  lastRead = 0;
  store.setInt(key, 0);
  store.save();
}

void BtnController::references(ReferenceVisitor& v) const {
  v.required("coinsUpdate", coinsUpdate);
  v.required("panelUpdate", panelUpdate);
}

}  // namespace lh
