// A small drive for tests: the drive controller with every panel it touches, the reward marks, the
// reward router with its three doors, sixteen hidden trucks, a start and a running engine sound.
#pragma once

#include <vector>

#include "ads/ad_shower.hpp"
#include "ads/reward_game.hpp"
#include "drive/btn_controller_game.hpp"
#include "drive/game_controller_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace lh::test {

struct TestDrive {
  GameControllerScript* controller = nullptr;
  BtnControllerGame* buttons = nullptr;
  RewardGame* reward = nullptr;
  AdShower* shower = nullptr;
  AudioSource* click = nullptr;
  AudioSource* horn = nullptr;
  /// A looping sound of the scene, to see what the muting does.
  AudioSource* engineSound = nullptr;
  GameObject* levelPosition = nullptr;
  /// The offer's reward button: btnRewardClicked, then ShowReward.
  Button* watchButton = nullptr;
};

/// Builds the drive in one batch; the first frame is still to come.
TestDrive buildTestDrive(Engine& e, std::vector<float> setTimer);

}  // namespace lh::test
