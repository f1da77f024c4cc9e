// PrefsCount's per-frame mirror and its quit-time write.
#include "core/prefs_count.hpp"

#include "core/keys.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

void PrefsCount::update() { highscore = prefs().getInt(keys::loginscore); }

void PrefsCount::onApplicationQuit() {
  ++login;
  prefs().setInt(keys::loginscore, login);
  prefs().save();
}

void PrefsCount::onDisable() { log().info("OnDisable"); }

}  // namespace lh
