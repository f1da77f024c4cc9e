// PrefsCount's per-frame mirror and its quit-time write.
#include "core/prefs_count.hpp"

#include "core/keys.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

void PrefsCount::update() { highscore = service<Prefs>().getInt(keys::loginscore); }

void PrefsCount::onApplicationQuit() {
  ++login;
  service<Prefs>().setInt(keys::loginscore, login);
  service<Prefs>().save();
}

void PrefsCount::onDisable() { log().debug("OnDisable"); }

}  // namespace lh
