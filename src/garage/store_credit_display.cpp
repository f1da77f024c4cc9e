// The store credit's text, rewritten only when the balance changes.
#include "garage/store_credit_display.hpp"

#include <string>

#include "core/keys.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {

void StoreCreditDisplay::onEnable() {
  // Anything may have spent or set the balance while the garage was closed.
  shown_.reset();
  refresh();
}

void StoreCreditDisplay::update() { refresh(); }

void StoreCreditDisplay::refresh() {
  const int balance = service<Prefs>().getInt(keys::coins, keys::kStartingStoreCredit);
  if (shown_ == balance) return;
  gameObject().requireComponent<Text>().setText(std::to_string(balance));
  shown_ = balance;
}

}  // namespace lh
