// A mark on a panel of on-screen controls made for fingers: the drive's pedals and steering arrows.
#pragma once

#include "platform/engine/component.hpp"

namespace lh {

/// A front end with a keyboard and a mouse may leave a marked panel off the screen until it sees a
/// touch. The panel stays in the scene as the scene has it, shown or hidden, so the controls that
/// read its buttons and the scripts that press them work the same whether it is drawn or not.
class TouchOnly : public Component {};

}  // namespace lh
