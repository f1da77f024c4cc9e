// Loading and checking the settings file against one table of fields and their forms.
#include "platform/settings/settings.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/base/uri_scheme.hpp"
#include "platform/settings/resolve_address.hpp"

namespace lh {
namespace {

struct Form {
  const char* rule;  // completes "<field> ..." in an error message
  bool (*accepts)(std::string_view);
};

bool isLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

template <std::size_t Length>
bool isLowerHexOf(std::string_view text) {
  return text.size() == Length && isLowerHex(text);
}

bool isSdkKey(std::string_view text) {
  return text.size() == 86 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

bool isUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (const std::size_t dash : {8u, 13u, 18u, 23u}) {
    if (text[dash] != '-') return false;
  }
  return isLowerHexOf<8>(text.substr(0, 8)) && isLowerHexOf<4>(text.substr(9, 4)) &&
         isLowerHexOf<4>(text.substr(14, 4)) && isLowerHexOf<4>(text.substr(19, 4)) &&
         isLowerHexOf<12>(text.substr(24));
}

bool isScheme(std::string_view text) {
  return isUriScheme(text) &&
         std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isupper(c); });
}

// "scheme:something", e.g. "https://..." or "market://details?id=...".
bool isAddress(std::string_view text) {
  const auto colon = text.find(':');
  return colon != std::string_view::npos && colon + 1 < text.size() && isScheme(text.substr(0, colon));
}

bool isNonEmpty(std::string_view text) { return !text.empty(); }
bool isAnyText(std::string_view) { return true; }

constexpr Form kAnyText{"must be text", isAnyText};
constexpr Form kNonEmpty{"must not be empty", isNonEmpty};
constexpr Form kAddress{"must be an address such as https://...", isAddress};
constexpr Form kScheme{"must be a lowercase address scheme such as market", isScheme};
constexpr Form kSdkKey{"must be 86 letters, digits, '-' or '_'", isSdkKey};
constexpr Form kUnit16{"must be 16 lowercase hexadecimal digits", isLowerHexOf<16>};
constexpr Form kKey48{"must be 48 lowercase hexadecimal digits", isLowerHexOf<48>};
constexpr Form kUuid{"must be 8-4-4-4-12 lowercase hexadecimal digits", isUuid};

struct TextField {
  const char* name;
  std::string Settings::*member;
  Form form;  // also checked on the default, so a field whose default fails it must be in the file
};

const TextField kTextFields[] = {
    {"jsonLink", &Settings::jsonLink, kAnyText},
    {"storePageLink", &Settings::storePageLink, kAddress},
    {"developerPageLink", &Settings::developerPageLink, kAddress},
    {"privacyPolicyLink", &Settings::privacyPolicyLink, kAddress},
    {"storeScheme", &Settings::storeScheme, kScheme},
    {"unyBanner", &Settings::unyBanner, kNonEmpty},
    {"unyInterstitial", &Settings::unyInterstitial, kNonEmpty},
    {"unyRewarded", &Settings::unyRewarded, kNonEmpty},
    {"maxSdkKey", &Settings::maxSdkKey, kSdkKey},
    {"maxInterstitialUnit", &Settings::maxInterstitialUnit, kUnit16},
    {"maxRewardedUnit", &Settings::maxRewardedUnit, kUnit16},
    {"maxAppOpenUnit", &Settings::maxAppOpenUnit, kUnit16},
    {"odelAppKey", &Settings::odelAppKey, kKey48},
    {"odelStandaloneAppKey", &Settings::odelStandaloneAppKey, kKey48},
    {"momobInterstitialUnit", &Settings::momobInterstitialUnit, kAnyText},
    {"momobAppOpenUnit", &Settings::momobAppOpenUnit, kAnyText},
    {"pushAppId", &Settings::pushAppId, kUuid},
};

// The one structured member; the simulator checks its content.
constexpr std::string_view kSimulation = "simulation";

// Ids the networks tell apart, so they must not be equal.
struct DistinctPair {
  const char* name;
  std::string Settings::*member;
  const char* otherName;
  std::string Settings::*other;
};

const DistinctPair kDistinct[] = {
    {"maxRewardedUnit", &Settings::maxRewardedUnit, "maxInterstitialUnit", &Settings::maxInterstitialUnit},
    {"maxAppOpenUnit", &Settings::maxAppOpenUnit, "maxInterstitialUnit", &Settings::maxInterstitialUnit},
    {"maxAppOpenUnit", &Settings::maxAppOpenUnit, "maxRewardedUnit", &Settings::maxRewardedUnit},
    {"odelStandaloneAppKey", &Settings::odelStandaloneAppKey, "odelAppKey", &Settings::odelAppKey},
};

bool isKnown(std::string_view name) {
  return name == kSimulation || std::any_of(std::begin(kTextFields), std::end(kTextFields),
                                            [&](const TextField& field) { return name == field.name; });
}

class Reporter {
 public:
  explicit Reporter(const std::filesystem::path& file) : prefix_("settings " + file.string() + ": ") {}
  [[noreturn]] void fail(const std::string& problem) const { throw SettingsError(prefix_ + problem); }

 private:
  std::string prefix_;
};

std::string readText(const std::filesystem::path& file, const Reporter& report) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) report.fail("no such file");
  std::ifstream in(file, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(file, error)) report.fail("cannot be read");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) report.fail("cannot be read");
  return text;
}

nlohmann::json parseObject(const std::string& text, const Reporter& report) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // Only the position: the library's message quotes the text, which may hold keys.
    report.fail("not valid JSON (at byte " + std::to_string(error.byte) + ")");
  }
  if (!document.is_object()) report.fail("must hold one JSON object");
  return document;
}

}  // namespace

Settings loadSettings(const std::filesystem::path& file) {
  const Reporter report(file);
  const nlohmann::json document = parseObject(readText(file, report), report);

  for (const auto& [name, value] : document.items()) {
    if (!isKnown(name)) report.fail("unknown member " + name);
  }

  Settings settings;
  for (const TextField& field : kTextFields) {
    const auto found = document.find(field.name);
    std::string& target = settings.*field.member;
    if (found == document.end()) {
      if (!field.form.accepts(target)) report.fail(std::string(field.name) + " is missing");
      continue;
    }
    if (!found->is_string()) report.fail(std::string(field.name) + " must be text");
    target = found->get<std::string>();
    if (!field.form.accepts(target)) report.fail(std::string(field.name) + " " + field.form.rule);
  }
  for (const DistinctPair& pair : kDistinct) {
    if (settings.*pair.member == settings.*pair.other)
      report.fail(std::string(pair.name) + " must differ from " + pair.otherName);
  }

  if (const auto found = document.find(kSimulation); found != document.end()) {
    if (!found->is_object()) report.fail(std::string(kSimulation) + " must be an object");
    settings.simulation = *found;
  }

  settings.jsonLink = resolveAddress(settings.jsonLink, file.parent_path());
  return settings;
}

std::filesystem::path defaultAssetsDir() { return LONGHAUL_ASSETS_DIR; }

}  // namespace lh
