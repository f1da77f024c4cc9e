// Input state between the front end and the behaviours of one frame.
#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace lh {

const Touch& Input::touch(int i) const {
  if (i < 0 || i >= touchCount()) {
    throw std::out_of_range("touch index " + std::to_string(i) + " out of range (" +
                            std::to_string(touchCount()) + " touches)");
  }
  return touches_[static_cast<std::size_t>(i)];
}

bool Input::mouseButton(int b) const {
  return std::find(buttonsDown_.begin(), buttonsDown_.end(), b) != buttonsDown_.end();
}

float Input::axis(std::string_view name) const {
  if (name == "Mouse X") return mouseAxes_.x;
  if (name == "Mouse Y") return mouseAxes_.y;
  if (name == kThrottle) return throttle_;
  if (name == kBrake) return brake_;
  if (name == kSteer) return steer_;
  return 0.0f;
}

void Input::setAxis(std::string_view name, float value) {
  const float v = std::isnan(value) ? 0.0f : value;
  if (name == kThrottle) {
    throttle_ = std::clamp(v, 0.0f, 1.0f);
  } else if (name == kBrake) {
    brake_ = std::clamp(v, 0.0f, 1.0f);
  } else if (name == kSteer) {
    steer_ = std::clamp(v, -1.0f, 1.0f);
  } else {
    throw std::invalid_argument("no driving axis named \"" + std::string(name) + "\"");
  }
}

void Input::setMousePosition(glm::vec2 pixels) {
  if (mouseSeen_) mouseAxes_ += (pixels - mousePosition_) * kMouseAxisPerPixel;
  mousePosition_ = pixels;
  mouseSeen_ = true;
}

void Input::setMouseButton(int b, bool down) {
  std::erase(buttonsDown_, b);
  if (down) buttonsDown_.push_back(b);
}

std::vector<GuiEvent> Input::takeGuiEvents() { return std::exchange(guiEvents_, {}); }

void Input::endFrame() {
  mouseAxes_ = glm::vec2(0.0f);
  for (Touch& t : touches_) t.deltaPosition = glm::vec2(0.0f);
}

InputState Input::state() const {
  return {mobile_,   touches_, mousePosition_, mouseSeen_,   mouseAxes_,
          throttle_, brake_,   steer_,         buttonsDown_, guiEvents_};
}

void Input::restore(const InputState& state) {
  mobile_ = state.mobile;
  touches_ = state.touches;
  mousePosition_ = state.mousePosition;
  mouseSeen_ = state.mouseSeen;
  mouseAxes_ = state.mouseAxes;
  throttle_ = state.throttle;
  brake_ = state.brake;
  steer_ = state.steer;
  buttonsDown_ = state.buttonsDown;
  guiEvents_ = state.guiEvents;
}

}  // namespace lh
