// IntersPangle: the counter and the guarded exit interstitial.
#include "ads/inters_pangle.hpp"

#include "ads/odel_ad_shower.hpp"
#include "core/keys.hpp"
#include "platform/engine/references.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

void IntersPangle::start() {
  backupShowPangle = 0;
  Prefs& store = service<Prefs>();
  store.setInt(keys::backupShowPangle, 0);
  store.save();
}

void IntersPangle::ShowInterstitialAd() {
  if (backupShowPangle >= 1) AdObj->requireComponent<OdelAdShower>().ShowOdelInter();
}

// The drive holds no odel menu manager, and from the first frame on the counter is 0, so nothing asks.
void IntersPangle::references(ReferenceVisitor& v) const { v.optional("AdObj", AdObj); }

}  // namespace lh
