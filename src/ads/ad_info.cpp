// The configuration record and the member table of its document.
#include "ads/ad_info.hpp"

namespace lh {

AdInfo::AdInfo(float timeInSecondsValue, std::int32_t showAdValue, std::int32_t androidGameIdValue,
               std::int32_t odelInterValue, std::int32_t odelRewardValue, std::int32_t unyBckupValue,
               std::int32_t momobOnInterValue, std::int32_t momobBannerValue, std::int32_t unyBckupInterValue,
               std::int32_t audioValue, std::int32_t updateValue, std::int32_t appAdOnValue,
               std::int32_t appAdAdmobValue, std::int32_t maxOnValue, std::int32_t fanOnValue,
               std::string urlNewValue)
    : timeInSeconds(timeInSecondsValue),
      showAd(showAdValue),
      androidGameId(androidGameIdValue),
      odelInter(odelInterValue),
      odelReward(odelRewardValue),
      unyBckup(unyBckupValue),
      momobOnInter(momobOnInterValue),
      momobBanner(momobBannerValue),
      unyBckupInter(unyBckupInterValue),
      audio(audioValue),
      update(updateValue),
      appAdOn(appAdOnValue),
      appAdAdmob(appAdAdmobValue),
      maxOn(maxOnValue),
      fanOn(fanOnValue),
      urlNew(std::move(urlNewValue)) {}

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
