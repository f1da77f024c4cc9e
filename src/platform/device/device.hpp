// The phone around the game: screen orientation and auto-rotation, sleep timeout, quit, opening links.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.hpp"

namespace lh {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// Main thread only. The front end reads the settings and applies what its platform can.
class Device {
 public:
  /// Sleep timeout that keeps the screen on for good.
  static constexpr int kNeverSleep = -1;
  /// Sleep timeout that leaves it to the device's own setting; the starting value.
  static constexpr int kSystemSleep = -2;

  /// Accepted links are logged; headless they are recorded instead of being handed to the opener.
  explicit Device(Log& log, bool headless = false) : log_(log), headless_(headless) {}
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  /// Which orientations AutoRotation may turn to. A landscape game starts with landscape only.
  bool autorotateToPortrait() const { return autorotateToPortrait_; }
  void setAutorotateToPortrait(bool allowed) { autorotateToPortrait_ = allowed; }
  bool autorotateToPortraitUpsideDown() const { return autorotateToPortraitUpsideDown_; }
  void setAutorotateToPortraitUpsideDown(bool allowed) { autorotateToPortraitUpsideDown_ = allowed; }
  bool autorotateToLandscapeLeft() const { return autorotateToLandscapeLeft_; }
  void setAutorotateToLandscapeLeft(bool allowed) { autorotateToLandscapeLeft_ = allowed; }
  bool autorotateToLandscapeRight() const { return autorotateToLandscapeRight_; }
  void setAutorotateToLandscapeRight(bool allowed) { autorotateToLandscapeRight_ = allowed; }

  /// Seconds without input before the screen dims, or kNeverSleep, or kSystemSleep.
  int sleepTimeout() const { return sleepTimeout_; }
  /// Throws std::invalid_argument (and keeps the old value) below kSystemSleep.
  void setSleepTimeout(int seconds);

  /// Asks the frame loop to end the app after the current frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Opens an http, https or store-scheme link in the browser or store. Anything else (other
  /// schemes, relative links, whitespace or control characters) is refused and logged. Returns
  /// whether the link was accepted and, outside headless mode, its opener started.
  bool openLink(std::string_view url);
  /// Links accepted in headless mode, oldest first.
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }

  void setHeadless(bool headless) { headless_ = headless; }
  /// The store's own link scheme, "market" by default; compared without regard to case.
  /// Throws std::invalid_argument for a malformed scheme or one that runs code or reads files.
  void setStoreScheme(std::string_view scheme);
  /// Program started as {program, url} (looked up on PATH), "xdg-open" by default.
  void setOpener(std::string program) { opener_ = std::move(program); }

 private:
  bool spawnOpener(const std::string& url);

  Log& log_;
  bool headless_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  bool autorotateToPortrait_ = false;
  bool autorotateToPortraitUpsideDown_ = false;
  bool autorotateToLandscapeLeft_ = true;
  bool autorotateToLandscapeRight_ = true;
  int sleepTimeout_ = kSystemSleep;
  bool quitRequested_ = false;
  std::string storeScheme_ = "market";
  std::string opener_ = "xdg-open";
  std::vector<std::string> openedLinks_;
};

}  // namespace lh
