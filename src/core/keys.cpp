// Key names built from a number.
#include "core/keys.hpp"

namespace lh::keys {

std::string carPurchased(int slot) { return "carpurchased" + std::to_string(slot); }

}  // namespace lh::keys
