// The truck plate: rewritten only when the truck on display or its lock changes.
#include "garage/truck_plate.hpp"

#include <string>

#include "core/truck_facts.hpp"
#include "core/trucks.hpp"
#include "platform/engine/references.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

void TruckPlate::references(ReferenceVisitor& v) const {
  v.required("trucks", trucks);
  v.required("nameText", nameText);
  v.required("factsText", factsText);
  v.required("lockMark", lockMark);
  v.required("unlockNote", unlockNote);
  v.required("unlockText", unlockText);
}

void TruckPlate::onEnable() {
  // The garage opens afresh each time: no note carries over from the last visit.
  shown_ = -1;
  noteLeft_ = 0.0f;
  unlockNote->setActive(false);
  refresh(false);
}

void TruckPlate::update() {
  if (noteLeft_ > 0.0f) {
    noteLeft_ -= time().deltaTime();
    if (noteLeft_ <= 0.0f) unlockNote->setActive(false);
  }
  refresh(true);
}

void TruckPlate::refresh(bool noteUnlock) {
  int slot = -1;
  for (std::size_t i = 0; i < trucks.size(); ++i)
    if (truckShown(trucks[i])) slot = static_cast<int>(i);
  if (slot < 0 || slot >= kTruckCount) return;
  const bool locked = !truckOwned(service<Prefs>(), slot);
  if (slot == shown_ && locked == locked_) return;
  const std::string name(truckCatalog()[static_cast<std::size_t>(slot)].name);
  // The note belongs to the truck it names: browsing on takes it away.
  if (slot != shown_ && noteLeft_ > 0.0f) {
    noteLeft_ = 0.0f;
    unlockNote->setActive(false);
  }
  if (noteUnlock && slot == shown_ && locked_ && !locked) {
    unlockText->setText(name + " unlocked");
    unlockNote->setActive(true);
    noteLeft_ = noteSeconds;
  }
  shown_ = slot;
  locked_ = locked;
  nameText->setText(name);
  factsText->setText(factsLine(truckFacts(slot)));
  lockMark->setActive(locked);
}

}  // namespace lh
