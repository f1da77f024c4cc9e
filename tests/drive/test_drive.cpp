// The test drive's objects and references, named as a scene would name them.
#include "test_drive.hpp"

#include <string>

#include "platform/audio/audio_clip.hpp"

namespace lh::test {
namespace {

// Builds a wired drive scene without a scene file: small helpers make named objects and sounds,
// and one engine batch creates them and fills in the scripts' references. The controller and the
// reward router share one offer panel, and the watch button on that panel calls first the button
// script, then the router. The returned struct holds plain pointers to what tests press or
// inspect.
GameObject& make(Engine& e, std::string name, bool active = true, GameObject* parent = nullptr) {
  GameObject& o = e.createObject(std::move(name), parent);
  o.setActive(active);
  return o;
}

AudioSource& sound(GameObject& on, const char* clip, double seconds, bool loop = false) {
  auto& source = on.addComponent<AudioSource>();
  source.clip = makeClip(clip, seconds);
  source.loop = loop;
  return source;
}

}  // namespace

TestDrive buildTestDrive(Engine& e, std::vector<float> setTimer) {
  TestDrive d;
  e.build([&] {
    GameObject& manager = make(e, "GameManager");
    d.click = &sound(manager, "click", 0.2);
    GameControllerScript& c = manager.addComponent<GameControllerScript>();
    d.controller = &c;
    c.setTimer = std::move(setTimer);

    GameObject& hud = make(e, "HUD");
    // Made active, unlike the panels below, which start hidden so that a test can see which of
    // them the controller opens.
    c.TimerObject = make(e, "TimerObject", true, &hud);
    c.timerText = c.TimerObject->addComponent<Text>();
    c.infiniteImagePanel = make(e, "InfiniteImagePanel", false, &hud);
    c.PausePanel = make(e, "PausePanel", false, &hud);
    c.TimeRewardRewardedPanel = make(e, "TimeRewardRewardedPanel", false, &hud);
    c.levelFailedPanel = make(e, "LevelFailedPanel", false, &hud);
    c.levelComplete = make(e, "LevelComplete", false, &hud);
    c.drivoCanvas = make(e, "DrivoCanvas", false, &hud);
    // drivoCanvas must be assigned before this line, because Gas and Brake take it as their
    // parent. Both are active themselves but stay out of sight while the canvas is hidden.
    c.Gas = make(e, "Gas", true, c.drivoCanvas.raw());
    c.brake = make(e, "Brake", true, c.drivoCanvas.raw());

    GameObject& trucks = make(e, "Trucks");
    // The slot number is the index in Trucks, so the order of creation matters. Each truck starts
    // hidden, which leaves it to the code under test to show one.
    for (int slot = 0; slot < 16; ++slot)
      c.Trucks.emplace_back(make(e, "Truck" + std::to_string(slot), false, &trucks));
    GameObject& horn = make(e, "Horn");
    d.horn = &sound(horn, "horn", 1.0);
    c.hornSound = horn;
    d.levelPosition = &make(e, "LevelPosition");
    // A position off the origin and a quarter turn, so a truck that was never moved to the start
    // can be told from one that was.
    d.levelPosition->transform().setPosition({12.0f, 0.5f, -30.0f});
    d.levelPosition->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    c.LevelPosition = *d.levelPosition;
    d.engineSound = &sound(make(e, "EngineSound"), "engine", 1.0, true);

    GameObject& rewardObj = make(e, "RewardObj");
    RewardGame& reward = rewardObj.addComponent<RewardGame>();
    d.reward = &reward;
    reward.odelShow = make(e, "GameAdOdel");
    reward.maxShow = make(e, "MaxManagerGame");
    GameObject& unyShow = make(e, "AdShower");
    d.shower = &unyShow.addComponent<AdShower>();
    reward.unyShow = unyShow;
    // The same object the controller holds, so a change made by either script is seen by both.
    reward.panelRewardTime = c.TimeRewardRewardedPanel;
    c.RewardObj = rewardObj;

    GameObject& buttons = make(e, "BtnControllerGame");
    d.buttons = &buttons.addComponent<BtnControllerGame>();
    d.buttons->gameManager = manager;

    d.watchButton = &make(e, "WatchButton", true, c.TimeRewardRewardedPanel.raw()).addComponent<Button>();
    // Listeners are added in the order the press is meant to run them: btnRewardClicked, then
    // ShowReward.
    d.watchButton->addListener([b = Ref(*d.buttons)] { b->btnRewardClicked(); });
    d.watchButton->addListener([r = Ref(reward)] { r->ShowReward(); });
  });
  // Started once the batch is closed, so the loop is already playing when the caller gets the
  // drive.
  d.engineSound->play();
  return d;
}

}  // namespace lh::test
