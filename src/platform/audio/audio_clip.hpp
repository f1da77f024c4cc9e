// A sound asset: a name and a length; the audio backend maps the name to samples.
#pragma once

#include <memory>
#include <string>

namespace lh {

struct AudioClip {
  std::string name;
  double lengthSeconds = 1.0;  ///< real seconds; playback of a non-looping source ends after this
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef makeClip(std::string name, double lengthSeconds) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), lengthSeconds});
}

}  // namespace lh
