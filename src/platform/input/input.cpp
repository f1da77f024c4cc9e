// Input state between the front end and the behaviours of one frame.
#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace lh {

// The result points into the constant table, so it stays valid for the whole run and callers may
// keep it.
const DrivingAxis* drivingAxis(std::string_view name) {
  for (const DrivingAxis& axis : kDrivingAxes)
    if (axis.name == name) return &axis;
  return nullptr;
}

const Touch& Input::touch(int i) const {
  // The index is checked while still signed; after the cast a negative one would be a huge number.
  if (i < 0 || i >= touchCount()) {
    throw std::out_of_range("touch index " + std::to_string(i) + " out of range (" +
                            std::to_string(touchCount()) + " touches)");
  }
  return state_.touches[static_cast<std::size_t>(i)];
}

bool Input::mouseButton(int b) const {
  return std::find(state_.buttonsDown.begin(), state_.buttonsDown.end(), b) != state_.buttonsDown.end();
}

float Input::axis(std::string_view name) const {
  if (name == "Mouse X") return state_.mouseAxes.x;
  if (name == "Mouse Y") return state_.mouseAxes.y;
  if (const DrivingAxis* driving = drivingAxis(name)) return state_.*driving->value;
  return 0.0f;
}

void Input::setAxis(std::string_view name, float value) {
  const DrivingAxis* driving = drivingAxis(name);
  if (!driving) throw std::invalid_argument("no driving axis named \"" + std::string(name) + "\"");
  // NaN is replaced first because it fails every comparison and would pass through clamp. A steer
  // of 1.7 is held as 1, a throttle of -0.5 as 0.
  state_.*driving->value = std::clamp(std::isnan(value) ? 0.0f : value, driving->low, driving->high);
}

void Input::setMousePosition(glm::vec2 pixels) {
  // Several moves in one frame add up: from x 100 to 120 to 130 gives 3.0 on "Mouse X". The old
  // position is needed here, so it is overwritten afterwards.
  if (state_.mouseSeen) state_.mouseAxes += (pixels - state_.mousePosition) * kMouseAxisPerPixel;
  state_.mousePosition = pixels;
  state_.mouseSeen = true;
}

void Input::setMouseButton(int b, bool down) {
  // Removing the id first keeps it in the list at most once, so a repeated press still needs just
  // one release.
  std::erase(state_.buttonsDown, b);
  if (down) state_.buttonsDown.push_back(b);
}

// The queue is left empty, so events pushed while these are handled wait for the next call.
std::vector<GuiEvent> Input::takeGuiEvents() { return std::exchange(state_.guiEvents, {}); }

void Input::endFrame() {
  // Without this, a mouse that stops moving would repeat its last movement every frame. The
  // driving axes keep their held values.
  state_.mouseAxes = glm::vec2(0.0f);
  for (Touch& t : state_.touches) t.deltaPosition = glm::vec2(0.0f);
}

}  // namespace lh
