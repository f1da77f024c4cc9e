// DeliveryResult: the drive's clock, stopped and written out when the level-complete panel comes up.
#include "drive/delivery_result.hpp"

#include <algorithm>
#include <cmath>

#include "core/trucks.hpp"
#include "drive/best_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"

namespace lh {
namespace {

std::string truckName(const GameControllerScript& c) {
  if (!c.truck) return "";
  // The truck's position in Trucks doubles as its index in the catalogue, so both lists must keep
  // the same order; an index past the catalogue gives an empty name.
  const auto slot = std::find(c.Trucks.begin(), c.Trucks.end(), c.truck);
  const auto index = static_cast<std::size_t>(slot - c.Trucks.begin());
  return index < truckCatalog().size() ? std::string(truckCatalog()[index].name) : "";
}

}  // namespace

void DeliveryResult::start() { startedAt_ = time().time(); }

void DeliveryResult::update() {
  if (delivered_) return;
  // Taken before the panel check, so the frame that shows the panel still counts towards the time.
  seconds_ = time().time() - startedAt_;
  if (controller->levelComplete->activeInHierarchy()) deliver();
}

void DeliveryResult::deliver() {
  // From here on update() returns early, which freezes seconds_ and keeps the record from being
  // written twice.
  delivered_ = true;
  const std::int32_t ms = toMilliseconds(seconds_);
  const GameControllerScript& c = *controller;
  timeText->setText("Time " + lapTimeText(ms));
  // After an unlimited-fuel reward the countdown means nothing; the HUD says "unlimited" too.
  const bool unlimited = c.infiniteImagePanel->activeSelf();
  // A timer of 12.4 reads "12 s"; one that ran below zero reads "0 s".
  fuelText->setText(unlimited ? "Unlimited fuel"
                              : "Fuel left " + std::to_string(std::lround(std::max(c.MyTimer, 0.0f))) + " s");
  truckText->setText(truckName(c));
  // The returned best already includes this delivery: with 90000 kept and 83440 delivered, it is
  // 83440 and beaten is set, so the panel shows "Best 1:23.4".
  const BestTimeRecord record = recordBestTime(service<Prefs>(), bestTimeKey, ms);
  bestText->setText("Best " + lapTimeText(record.best));
  // A tie or a slower run leaves the line empty.
  newBestText->setText(record.beaten ? "New best!" : record.first ? "First delivery!" : "");
  log().info("delivered in " + lapTimeText(ms) + ", best " + lapTimeText(record.best));
}

void DeliveryResult::references(ReferenceVisitor& v) const {
  v.required("controller", controller);
  v.required("timeText", timeText);
  v.required("fuelText", fuelText);
  v.required("truckText", truckText);
  v.required("bestText", bestText);
  v.required("newBestText", newBestText);
}

}  // namespace lh
