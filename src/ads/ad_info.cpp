// The configuration record and the member table of its document.
#include "ads/ad_info.hpp"

namespace lh {

AdInfo::AdInfo(float timeInSeconds, std::int32_t showAd, std::int32_t androidGameId, std::int32_t odelInter,
               std::int32_t odelReward, std::int32_t unyBckup, std::int32_t momobOnInter,
               std::int32_t momobBanner, std::int32_t unyBckupInter, std::int32_t audio, std::int32_t update,
               std::int32_t appAdOn, std::int32_t appAdAdmob, std::int32_t maxOn, std::int32_t fanOn,
               std::string urlNew)
    : timeInSeconds(timeInSeconds),
      showAd(showAd),
      androidGameId(androidGameId),
      odelInter(odelInter),
      odelReward(odelReward),
      unyBckup(unyBckup),
      momobOnInter(momobOnInter),
      momobBanner(momobBanner),
      unyBckupInter(unyBckupInter),
      audio(audio),
      update(update),
      appAdOn(appAdOn),
      appAdAdmob(appAdAdmob),
      maxOn(maxOn),
      fanOn(fanOn),
      urlNew(std::move(urlNew)) {}

const JsonRecordReader<AdInfo>& AdInfo::reader() {
  static const JsonRecordReader<AdInfo> table = [] {
    JsonRecordReader<AdInfo> r("config");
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
