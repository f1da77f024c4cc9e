// Reading simulated-network profiles from the settings' JSON, with errors that name the bad member.
#include "platform/ads/sim/sim_ad_profile.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace lh {
namespace {

// Turns the settings' JSON into one profile per network, starting from defaults and overwriting
// only the members that are given. The top-level parser resolves network names and hands each
// object to a per-network parser, which uses a reader that checks types and values and knows the
// network's name for error messages. A bad value throws, so the caller gets either a complete map
// or none.
class ProfileReader {
 public:
  ProfileReader(std::string_view network) : network_(network) {}

  // An empty member means the network's object itself, and the dot is then left out: "uny" with
  // "fill.banner" gives "ad profile uny.fill.banner: expected ...", with "" just "ad profile uny:
  // expected ...".
  [[noreturn]] void fail(std::string_view member, std::string_view expected) const {
    const std::string where =
        member.empty() ? std::string(network_) : std::string(network_) + "." + std::string(member);
    throw std::runtime_error("ad profile " + where + ": expected " + std::string(expected));
  }

  // The result refers into the JSON value, so it is valid only as long as that value lives and is
  // unchanged.
  const std::string& text(const nlohmann::json& value, std::string_view member,
                          std::string_view expected) const {
    if (!value.is_string()) fail(member, expected);
    return value.get_ref<const std::string&>();
  }

  // One of `choices`, by its printed name.
  template <class E, std::size_t N, class NameOf>
  E choice(const nlohmann::json& value, std::string_view member, const std::array<E, N>& choices,
           NameOf nameOf, std::string_view expected) const {
    const std::optional<E> found = byName(choices, nameOf, text(value, member, expected));
    if (!found) fail(member, expected);
    return *found;
  }

  // The match is exact, case included. With "fill" and "nofill", "nofill" gives false and "Fill"
  // throws, naming both accepted words.
  bool twoWay(const nlohmann::json& value, std::string_view member, std::string_view yes,
              std::string_view no) const {
    const std::string expected = "\"" + std::string(yes) + "\" or \"" + std::string(no) + "\"";
    const std::string& given = text(value, member, expected);
    if (given != yes && given != no) fail(member, expected);
    return given == yes;
  }

  double seconds(const nlohmann::json& value, std::string_view member) const {
    // is_number comes first because get<double> throws the JSON library's own error on other
    // types. The finite check is needed for NaN, which would pass the comparison with zero.
    // Integers and 0 are accepted; -0.5 is not.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
      fail(member, "seconds, a number >= 0");
    }
    return value.get<double>();
  }

  // Null is refused here, unlike for a whole network: "fill": null is an error, not a request for
  // defaults.
  const nlohmann::json& object(const nlohmann::json& value, std::string_view member) const {
    if (!value.is_object()) fail(member, "an object");
    return value;
  }

 private:
  // Only a view, so the name given to the constructor must outlive the reader.
  std::string_view network_;
};

// Kinds that are not named keep what the profile already has: {"banner": "nofill"} turns off
// banners and leaves the other three filling.
void readFill(const ProfileReader& reader, const nlohmann::json& fill, SimAdProfile& profile) {
  for (const auto& [name, value] : reader.object(fill, "fill").items()) {
    const std::string member = "fill." + name;
    const std::optional<AdKind> kind = byName(kAdKinds, adKindName, name);
    if (!kind) reader.fail(member, "one of interstitial, rewarded, appopen, banner");
    profile.setFill(*kind, reader.twoWay(value, member, "fill", "nofill"));
  }
}

// One network's object, with the members listed at parseSimAdProfiles.
SimAdProfile parseSimAdProfile(const nlohmann::json& object, AdNetwork network) {
  const ProfileReader reader(adNetworkName(network));
  SimAdProfile profile;
  // A network given as null counts as one left out and gets the defaults.
  if (object.is_null()) return profile;
  if (!object.is_object()) reader.fail("", "an object");
  for (const auto& [member, value] : object.items()) {
    if (member == "init") {
      profile.initSucceeds = reader.twoWay(value, member, kInitCompleteWord, kInitFailWord);
    } else if (member == "initError") {
      profile.initError.kind =
          reader.choice(value, member, kAdErrorKinds, adErrorKindName, "an error kind name");
    } else if (member == "initMessage") {
      profile.initError.message = reader.text(value, member, "text");
    } else if (member == "fill") {
      readFill(reader, value, profile);
    } else if (member == "loadLatency") {
      profile.loadLatencySeconds = reader.seconds(value, member);
    } else if (member == "showOutcome") {
      profile.showOutcome =
          reader.choice(value, member, kShowOutcomes, showOutcomeWord, "\"complete\", \"skip\" or \"fail\"");
    } else if (member == "showLength") {
      profile.showSeconds = reader.seconds(value, member);
    } else if (member == "click") {
      // Only a JSON boolean will do; 1 or the text "true" throws.
      if (!value.is_boolean()) reader.fail(member, "true or false");
      profile.clickDuringShow = value.get<bool>();
    } else if (member == "adapters") {
      // The given adapters replace the default "sim" entry instead of joining it, so an empty
      // object leaves no adapters at all.
      profile.adapters.clear();
      for (const auto& [name, state] : reader.object(value, member).items()) {
        profile.adapters[name] = reader.twoWay(state, "adapters." + name, "ready", "not_ready");
      }
    } else {
      // An unknown name throws instead of being skipped, so a misspelt member cannot quietly leave
      // its default in force.
      reader.fail(member, "no such member");
    }
  }
  return profile;
}

}  // namespace

std::string_view showOutcomeWord(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::Completed:
      return "complete";
    case ShowOutcome::Skipped:
      return "skip";
    case ShowOutcome::Failed:
      return "fail";
  }
  // Reached only by a value without a case above. A new outcome needs its own case, or settings
  // could not name it by its word.
  return "?";
}

std::map<AdNetwork, SimAdProfile> parseSimAdProfiles(const nlohmann::json& profiles) {
  std::map<AdNetwork, SimAdProfile> result;
  // Filled in first so that the result has an entry for every network, whatever the document
  // leaves out.
  for (AdNetwork network : kAdNetworks) result[network] = SimAdProfile{};
  if (profiles.is_null()) return result;
  if (!profiles.is_object()) throw std::runtime_error("ad profiles: expected an object keyed by network");
  for (const auto& [name, object] : profiles.items()) {
    const std::optional<AdNetwork> network = byName(kAdNetworks, adNetworkName, name);
    if (!network) throw std::runtime_error("ad profiles: unknown network \"" + name + "\"");
    result[*network] = parseSimAdProfile(object, *network);
  }
  return result;
}

}  // namespace lh
