// The drive's truck on show: all sixteen are built, and all but the chosen one stay hidden.
#pragma once

#include <vector>

#include "platform/engine/game_object.hpp"

namespace lh {

/// The first of `trucks` shown in the hierarchy; none when none is. Unset slots are passed over.
GameObject* firstShownTruck(const std::vector<Ref<GameObject>>& trucks);

}  // namespace lh
