// A key that clicks the button on its object: Escape for back or pause, H for the horn.
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace lh {

/// Put beside a Button. When the key goes down, a front end clicks the top-most button that is
/// active in hierarchy and bound to it, so a scene maps keys to its own buttons without the front
/// end knowing their paths. Key names are the keyboard's labels: "Escape", "Return", "Space", "H".
/// A game controller's A button counts as "Return" and its Start and B buttons as "Escape".
class KeyShortcut : public Component {
 public:
  explicit KeyShortcut(std::string keyName) : key(std::move(keyName)) {}
  std::string key;
};

}  // namespace lh
