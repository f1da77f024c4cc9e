// PlayerManager: the fuel-zone flag from trigger stay and exit.
#include "drive/player_manager.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace lh {

void PlayerManager::onTriggerStay(Collider& other) {
  if (other.gameObject().compareTag(kFuelTag)) isFueling = true;
}

void PlayerManager::onTriggerExit(Collider& other) {
  if (other.gameObject().compareTag(kFuelTag)) isFueling = false;
}

}  // namespace lh
