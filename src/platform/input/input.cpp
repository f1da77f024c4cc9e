// Input state between the front end and the behaviours of one frame.
#include "platform/input/input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace lh {
namespace {

struct DriveAxisDef {
  std::string_view name;
  float min;
  float max;
};
constexpr std::array<DriveAxisDef, 3> kDriveAxes{
    {{"Throttle", 0.0f, 1.0f}, {"Brake", 0.0f, 1.0f}, {"Steer", -1.0f, 1.0f}}};

int driveAxisIndex(std::string_view name) {
  for (std::size_t i = 0; i < kDriveAxes.size(); ++i)
    if (kDriveAxes[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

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
  return 0.0f;
}

float Input::driveAxis(std::string_view name) const {
  const int i = driveAxisIndex(name);
  return i < 0 ? 0.0f : drive_[static_cast<std::size_t>(i)];
}

void Input::setDriveAxis(std::string_view name, float value) {
  const int i = driveAxisIndex(name);
  if (i < 0) throw std::invalid_argument("no driving control named \"" + std::string(name) + "\"");
  const DriveAxisDef& def = kDriveAxes[static_cast<std::size_t>(i)];
  drive_[static_cast<std::size_t>(i)] = std::isnan(value) ? 0.0f : std::clamp(value, def.min, def.max);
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

}  // namespace lh
