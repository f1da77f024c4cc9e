// An engine with real stored settings on a temp file, a headless device and settings, for script tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/prefs_table.hpp"
#include "support/temp_dir.hpp"

namespace lh::test {

class ScriptFixture : public ::testing::Test {
 protected:
  ScriptFixture() {
    engine.log().addSink(capture);
    engine.services().attach(prefsPtr);
    engine.services().attach(device);
    settings->storePageLink = "https://store.example/longhaul";
    settings->developerPageLink = "https://store.example/maker";
    settings->privacyPolicyLink = "https://example.com/privacy";
    engine.services().attach(settings);
  }

  Prefs& prefs() { return *prefsPtr; }
  /// What another process would read from the file now: only saved values.
  PrefsValues savedOnDisk() { return PrefsTable::readOnly(dir / "prefs.sqlite"); }

  GameObject& object(std::string name, bool active = true, GameObject* parent = nullptr) {
    GameObject& o = engine.createObject(std::move(name), parent);
    o.setActive(active);
    return o;
  }
  /// An audio source with a clip, so play() counts.
  AudioSource& sound(GameObject& on) {
    auto& source = on.addComponent<AudioSource>();
    source.clip = makeClip("click", 0.2);
    return source;
  }
  std::vector<Ref<GameObject>> objects(const std::string& prefix, int count, bool active = true,
                                       GameObject* parent = nullptr) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(object(prefix + std::to_string(i), active, parent));
    return out;
  }
  /// Steps whole frames of `dt` until `seconds` of scaled time have passed since now.
  void run(double seconds, double dt = 0.05) {
    const double end = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < end) engine.step(dt);
  }
  bool logged(std::string_view text) const { return capture->contains(text); }

  TempDir dir;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  Engine engine;
  std::shared_ptr<Prefs> prefsPtr = std::make_shared<Prefs>(dir / "prefs.sqlite", engine.log());
  std::shared_ptr<Device> device = std::make_shared<Device>(engine.log(), true);
  std::shared_ptr<Settings> settings = std::make_shared<Settings>();
};

}  // namespace lh::test
