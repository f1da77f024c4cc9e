// The configuration record and the member table of its document.
#include "ads/ad_info.hpp"

namespace lh {

// Ties the member names of the configuration document to the fields of the record, so that a
// reader can fill an AdInfo by name.
const JsonRecordReader<AdInfo>& AdInfo::reader() {
  // The lambda runs on the first call only; later calls return a reference to the same table.
  static const JsonRecordReader<AdInfo> table = [] {
    JsonRecordReader<AdInfo> r("config");
    // A field without a row here is never filled from the document: without the showAd row it
    // would stay 0 and AdController::showAllowed() would stay false.
    r.number("timeInSeconds", &AdInfo::timeInSeconds)
        .integer("showAd", &AdInfo::showAd)
        .integer("androidGameId", &AdInfo::androidGameId)
        .integer("odelInter", &AdInfo::odelInter)
        .integer("odelReward", &AdInfo::odelReward)
        .integer("unyBckup", &AdInfo::unyBckup)
        .integer("momobOnInter", &AdInfo::momobOnInter)
        .integer("momobBanner", &AdInfo::momobBanner)
        .integer("unyBckupInter", &AdInfo::unyBckupInter)
        .integer("audio", &AdInfo::audio)
        .integer("update", &AdInfo::update)
        .integer("appAdOn", &AdInfo::appAdOn)
        .integer("appAdAdmob", &AdInfo::appAdAdmob)
        .integer("maxOn", &AdInfo::maxOn)
        .integer("fanOn", &AdInfo::fanOn)
        .text("urlNew", &AdInfo::urlNew);
    return r;
  }();
  return table;
}

}  // namespace lh
