// The objects every scene builds first, in the order the game relies on.
#include "scenes/lifetime_objects.hpp"

#include "core/check_start.hpp"
#include "core/perman.hpp"
#include "core/prefs_count.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/settings.hpp"
#include "scenes/ad_controller_object.hpp"

namespace lh {

void buildLifetimeObjects(Engine& e, LaunchCheck launchCheck) {
  buildAdController(e, e.services().get<Settings>());
  e.createObject("Perman").addComponent<Perman>();
  if (launchCheck == LaunchCheck::Build) e.createObject("checkStart").addComponent<checkStart>();
  e.createObject("PrefsCount").addComponent<PrefsCount>();
}

}  // namespace lh
