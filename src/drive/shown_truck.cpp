// The HUD's readouts and the recovery all follow the same truck: the first one shown.
#include "drive/shown_truck.hpp"

namespace lh {

GameObject* firstShownTruck(const std::vector<Ref<GameObject>>& trucks) {
  for (const Ref<GameObject>& t : trucks)
    if (GameObject* truck = t.tryGet(); truck && truck->activeInHierarchy()) return truck;
  return nullptr;
}

}  // namespace lh
