// The monkey's random draws, made here rather than with <random>'s distributions: the standard fixes the
// numbers std::mt19937_64 gives for a seed, but leaves how a distribution turns them into its results to
// each library, so libstdc++ and libc++ played other sessions from one seed. These use nothing but the
// engine's numbers, so a seed plays the same sessions with any standard library.
#pragma once

#include <cstdint>
#include <limits>

namespace lh {

/// A whole number from `low` to `high`, both included (`low` <= `high`), each as likely as the others:
/// a draw that would favour the low results (the remainder of 2^64 over the range) is drawn again.
template <class Engine>
int drawInt(Engine& random, int low, int high) {
  static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint64_t>::max(),
                "draws take whole 64-bit numbers");
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  const std::uint64_t favoured = (std::numeric_limits<std::uint64_t>::max() - span + 1) % span;
  std::uint64_t draw = random();
  while (draw < favoured) draw = random();
  return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

/// True with probability `p`: one draw's top 53 bits (all a double holds) as a number in [0, 1),
/// below `p`.
template <class Engine>
bool drawChance(Engine& random, double p) {
  static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint64_t>::max(),
                "draws take whole 64-bit numbers");
  return static_cast<double>(random() >> 11) * 0x1.0p-53 < p;
}

}  // namespace lh
