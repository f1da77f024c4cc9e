// Policy's link.
#include "menu/policy.hpp"

#include "platform/device/device.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

void Policy::btnPolicyWeb() { device().openLink(settings().privacyPolicyLink); }

}  // namespace lh
