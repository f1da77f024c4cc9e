// checkStart at creation.
#include "core/check_start.hpp"

#include "core/keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

// Keeps its object across scene switches, then deletes one stored counter and saves at once, so
// the removal waits for no later save.
void checkStart::awake() {
  engine().dontDestroyOnLoad(gameObject());
  service<Prefs>().deleteKey(keys::counterAd);
  service<Prefs>().save();
}

}  // namespace lh
