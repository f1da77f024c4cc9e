// The menu's update prompt and its poll of the coin-reward mailboxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace lh {

class BtnController : public Behaviour {
 public:
  /// The object that carries the MenuScript whose coin grant the mailboxes call.
  Ref<GameObject> coinsUpdate;
  /// The values last read from the mailbox keys of the same names.
  std::int32_t getReward = 0;
  std::int32_t getRewardPangle = 0;
  /// The update link last opened.
  std::string appUri;
  Ref<GameObject> panelUpdate;

  void references(ReferenceVisitor& v) const override;

  void start() override;
  /// Shows the update panel again when asked for, then acts once on each posted mailbox.
  void update() override;

  /// Shows the update panel when the remote configuration has arrived with update = 1.
  void checkAppValid();
  /// Opens the configuration's update link when it has arrived with update = 1.
  void appUrl();
  /// Does nothing; a control of the screen is bound to it.
  void ButtonClick() {}

 private:
  /// A posted value (>= 1) grants coins once, then the key is written 0 and saved.
  void consumeCoinMailbox(std::string_view key, std::int32_t& lastRead);
};

}  // namespace lh
