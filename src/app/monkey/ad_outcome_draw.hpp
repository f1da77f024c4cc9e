// What the monkey makes a simulated network do next, drawn as a scenario line.
#pragma once

#include <string>

#include "app/monkey/seeded_draws.hpp"

namespace lh {

/// The networks and ad kinds as a scenario's `ad` lines name them.
inline constexpr const char* kMonkeyNetworks[] = {"uny", "max", "odel", "momob"};
inline constexpr const char* kMonkeyKinds[] = {"interstitial", "rewarded", "appopen", "banner"};

/// An `ad` line: a network, then half the time a kind's next fill or no-fill (fill three times in
/// four), else how its next rewarded ad ends (complete 60%, skip 25%, fail 15%).
///
/// One draw a statement: C++ leaves the order in which an expression's operands are evaluated to the
/// compiler, and with both draws in one expression GCC drew the fill before the kind and clang (the
/// browser's emscripten) the kind before the fill, so one seed played other sessions in the two
/// builds. The order below is the one the native build has always drawn in.
template <class Engine>
std::string drawAdOutcome(Engine& random) {
  const std::string network = kMonkeyNetworks[drawInt(random, 0, 3)];
  if (drawChance(random, 0.5)) {
    const bool fill = drawChance(random, 0.75);
    const char* const kind = kMonkeyKinds[drawInt(random, 0, 3)];
    return "ad " + network + " " + kind + (fill ? " fill" : " nofill");
  }
  const int roll = drawInt(random, 0, 99);
  return "ad " + network + " rewarded " + (roll < 60 ? "complete" : roll < 85 ? "skip" : "fail");
}

}  // namespace lh
