// A game's services with the simulated networks, for the network managers: short ads, stand-ins for
// the two screens that grant rewards, and the figures of each network.
#pragma once

#include <string>

#include "core/reward_receivers.hpp"
#include "platform/audio/audio_source.hpp"
#include "support/game_fixture.hpp"

namespace lh::test {

/// The menu screen's coin reward, counted.
struct CoinCounter : Behaviour, CoinRewardReceiver {
  int paid = 0;
  void MyCoinsGet() override { ++paid; }
};

/// The drive controller's time reward, counted.
struct TimeCounter : Behaviour, TimeRewardReceiver {
  int granted = 0;
  void My_Rewardtime() override { ++granted; }
};

class NetworkFixture : public GameFixture {
 protected:
  NetworkFixture() {
    for (AdNetwork network : kAdNetworks) adSim().profile(network).showSeconds = 0.2;
  }

  /// A new object carrying a T, built in one batch so its fields can be set before it wakes.
  template <class T>
  T& add(const std::string& name) {
    T* made = nullptr;
    engine().build([&] { made = &engine().createObject(name).addComponent<T>(); });
    return *made;
  }
  /// An audio source with a clip, so play() counts.
  AudioSource& sound(const std::string& name) {
    AudioSource& source = add<AudioSource>(name);
    source.clip = makeClip("success", 0.5);
    return source;
  }
  /// Frames covering `seconds` of real time.
  void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  const SimAdStats& stats(AdNetwork network) { return adSim().stats(network); }
  const SimKindStats& kind(AdNetwork network, AdKind k) { return adSim().stats(network).kind(k); }
  /// The lines logged since the last call.
  std::vector<std::string> newLines() {
    std::vector<std::string> texts;
    for (const LogLine& line : logs().takeSinceMark()) texts.push_back(line.text);
    return texts;
  }
};

}  // namespace lh::test
