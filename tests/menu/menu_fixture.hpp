// The menu screen as a small "Menu" scene: dialogs, trucks, coin text, the mailbox poll and an ad controller.
#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "ads/ad_controller.hpp"
#include "menu/btn_controller.hpp"
#include "menu/menu_script.hpp"
#include "platform/net/http_client.hpp"
#include "support/script_fixture.hpp"

namespace lh::test {

// Builds a small menu scene in code and runs the engine on it. The constructor only registers
// buildMenu() under "Menu"; start() writes the optional configuration file, starts the engine and
// steps frames until the controller has read it. Each load of "Menu" runs buildMenu() again and
// repoints menu, buttons and click, so a pointer copied before a reload goes stale.
class MenuFixture : public ScriptFixture {
 protected:
  MenuFixture() {
    engine.services().attach(http);
    // The poller holds a bare pointer and does not extend the client's life.
    engine.addPoller([client = http.get()] { client->poll(); });
    engine.scenes().registerScene("Menu", 0, [this](Engine&) { buildMenu(); });
  }

  /// Starts the menu; with a configuration document, runs until the controller has it.
  void start(const std::optional<std::string>& configDocument = std::nullopt) {
    // Written before the engine starts, because buildMenu() hands this path to the controller. The
    // temporary stream closes at the end of the statement, so the text is on disk by then.
    if (configDocument) std::ofstream(dir / "adconfig.json") << *configDocument;
    engine.start();
    // At most 100 frames of 16 ms, 1.6 s of game time; without a document the loop body never
    // runs.
    for (int frame = 0; frame < 100 && configDocument && !AdController::Instance(engine)->GetAdInfo();
         ++frame)
      engine.step(0.016);
    // Checks both directions: a given document must have arrived, and without one there must be no
    // information.
    ASSERT_EQ(AdController::Instance(engine)->GetAdInfo() != nullptr, configDocument.has_value());
    engine.step(0.016);
  }

  static std::string config(int update) {
    return R"({"showAd": 0, "update": )" + std::to_string(update) +
           R"(, "urlNew": "https://example.com/update"})";
  }

  MenuScript* menu = nullptr;
  BtnController* buttons = nullptr;
  AudioSource* click = nullptr;
  int menuBuilds = 0;
  std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(engine.log());

 private:
  void buildMenu() {
    ++menuBuilds;
    GameObject& controller = object("AdController");
    controller.addComponent<AdController>().jsonLink = "file://" + (dir / "adconfig.json").string();

    GameObject& self = object("Menu");
    click = &sound(self);
    menu = &self.addComponent<MenuScript>();
    menu->rewardAud = sound(object("RewardSound"));
    menu->menuDailog = object("MenuDialog");
    menu->garageDailog = object("GarageDialog");
    menu->exitDialog = object("ExitDialog");
    menu->PrivacyDialog = object("PrivacyDialog", false);
    menu->NotEnoughPanelDailog = object("NotEnoughDialog", false);
    menu->Trucks = objects("Truck", 16, false);
    // A truck the scene shows by itself keeps its visibility.
    menu->Trucks[2]->setActive(true);
    menu->CoinText = object("CoinText").addComponent<Text>();

    buttons = &object("BtnController").addComponent<BtnController>();
    buttons->coinsUpdate = self;
    buttons->panelUpdate = object("UpdatePanel", false);
  }
};

}  // namespace lh::test
