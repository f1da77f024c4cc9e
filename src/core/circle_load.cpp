// circleLoad's turn.
#include "core/circle_load.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace lh {
namespace {
// Negative turns clockwise on screen.
constexpr float kDegreesPerSecond = -76.0f;
}  // namespace

void circleLoad::start() { rect = gameObject().getComponent<RectTransform>(); }

// Scaled frame time, so the spinner stands still while the game is frozen.
void circleLoad::update() { rect->rotateZ(kDegreesPerSecond * time().deltaTime()); }

}  // namespace lh
