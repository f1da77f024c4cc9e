// The remote ad configuration record; a switch counts as on only when it holds exactly 1.
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/json_record_reader.hpp"

namespace lh {

class AdInfo {
 public:
  float timeInSeconds = 0.0f;
  std::int32_t showAd = 0;
  std::int32_t androidGameId = 0;
  std::int32_t odelInter = 0;
  std::int32_t odelReward = 0;
  std::int32_t unyBckup = 0;
  std::int32_t momobOnInter = 0;
  std::int32_t momobBanner = 0;
  std::int32_t unyBckupInter = 0;
  std::int32_t audio = 0;
  std::int32_t update = 0;
  std::int32_t appAdOn = 0;
  std::int32_t appAdAdmob = 0;
  std::int32_t maxOn = 0;
  std::int32_t fanOn = 0;
  std::string urlNew;

  /// Reads the configuration document: members by name, missing ones left at 0 / 0.0 / empty.
  static const JsonRecordReader<AdInfo>& reader();
};

}  // namespace lh
