// The menu's link to the privacy-policy page.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace lh {

class Policy : public Behaviour {
 public:
  /// Opens the privacy-policy page in the browser.
  void btnPolicyWeb();
};

}  // namespace lh
