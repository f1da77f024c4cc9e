// The implementer-supplied settings: configuration address, store links, ad keys and unit ids, sim profiles.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lh {

/// Read once at launch from one JSON file. Member names in the file are the field names below.
/// Fields with a default here may be left out of the file; the others must be there.
/// An empty JSON object, shared: what Settings::simulation holds when the file has no simulation block.
std::shared_ptr<const nlohmann::json> emptyJsonObject();

struct Settings {
  /// Address of the remote configuration document: http(s)://, or a file address (see resolveAddress).
  /// After loadSettings a file address is absolute.
  std::string jsonLink = "file:adconfig.json";
  /// The game's store page, the maker's developer page, the privacy-policy page: http or https links with
  /// a host, or links of storeScheme (checked at load by the rule Device::openLink applies).
  std::string storePageLink, developerPageLink, privacyPolicyLink;
  /// Scheme of links that the store app opens rather than the browser; lower case, never one that runs
  /// code or reads files.
  std::string storeScheme = "market";

  /// uny network placement ids.
  std::string unyBanner = "Banner_Android";
  std::string unyInterstitial = "Interstitial_Android";
  std::string unyRewarded = "Rewarded_Android";

  /// max network: the SDK key (86 of [A-Za-z0-9_-]) and three different ad units (16 lowercase hex each).
  std::string maxSdkKey, maxInterstitialUnit, maxRewardedUnit, maxAppOpenUnit;

  /// odel network app keys (48 lowercase hex, different): the menu and drive managers', the standalone one's.
  std::string odelAppKey, odelStandaloneAppKey;

  /// momob network ad units; empty as configured.
  std::string momobInterstitialUnit, momobAppOpenUnit;

  /// Push-notification service app id, 8-4-4-4-12 lowercase hex.
  std::string pushAppId;

  /// Profiles of the simulated ad networks, handed as-is to the simulator (which checks them): a JSON
  /// object, never null. Held through a pointer so that this header needs only the JSON library's
  /// declarations.
  std::shared_ptr<const nlohmann::json> simulation = emptyJsonObject();
};

/// Settings files larger than this (bytes, 1 MiB) are refused unread.
inline constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

/// A settings file that cannot be used. The message names the file and the field, never a value.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads and checks a settings file. Throws SettingsError when the file is missing, unreadable, not a
/// regular file (a FIFO is refused without being opened), empty or over kMaxSettingsBytes; when it is not
/// one JSON object or nests deeper than kMaxJsonDepth; when a member has the wrong type or form, a link
/// could never be opened, a required member is missing or an unknown one is present.
/// A file address in jsonLink is resolved against the folder of `file`.
Settings loadSettings(const std::filesystem::path& file);

/// The text of a settings file, unchecked; throws SettingsError naming the file when it cannot be read.
std::string readSettingsText(const std::filesystem::path& file);

/// The checks of loadSettings on `text` already read from `file`, which names the file in errors and
/// anchors a relative jsonLink. Throws SettingsError.
Settings parseSettings(std::string_view text, const std::filesystem::path& file);

/// The shipped assets folder (holds settings.json and adconfig.json): the first of
/// assetsDirCandidates() that has a settings.json.
std::filesystem::path defaultAssetsDir();

}  // namespace lh
