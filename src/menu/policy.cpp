// Policy's link.
#include "menu/policy.hpp"

#include "platform/device/device.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

// Hands the privacy-policy link from the settings to the device to open.
void Policy::btnPolicyWeb() { service<Device>().openLink(service<const Settings>().privacyPolicyLink); }

}  // namespace lh
