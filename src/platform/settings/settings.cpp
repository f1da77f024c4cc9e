// Loading and checking the settings file against one table of fields and their forms.
#include "platform/settings/settings.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/base/json_parse.hpp"
#include "platform/base/regular_file.hpp"
#include "platform/base/uri_scheme.hpp"
#include "platform/settings/resolve_address.hpp"

namespace lh {
namespace {

// Turns the text of a settings file into a Settings value, or throws SettingsError at the first
// problem found. Parsing goes from JSON to a check for unknown members, then through the table of
// text fields, the links, the pairs that must differ and the simulation block. The order matters:
// links are judged with storeScheme and pairs are compared only once the fields hold their final
// values. The tables carry the rules, so the loops stay the same for each field.
struct Form {
  const char* rule;  // completes "<field> ..." in an error message
  bool (*accepts)(std::string_view);
};

// Empty text passes, so callers must check the length themselves.
bool isLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The length is a template argument so that each instance is a plain function whose address fits
// Form::accepts.
template <std::size_t Length>
bool isLowerHexOf(std::string_view text) {
  return text.size() == Length && isLowerHex(text);
}

bool isSdkKey(std::string_view text) {
  return text.size() == 86 && std::all_of(text.begin(), text.end(), [](char c) {
           // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII
           // text can be.
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

bool isUuid(std::string_view text) {
  if (text.size() != 36) return false;
  // The length check above makes these fixed positions, and the substr offsets below, valid for
  // any input.
  for (const std::size_t dash : {8u, 13u, 18u, 23u}) {
    if (text[dash] != '-') return false;
  }
  // Each group starts one past a dash, at 9, 14, 19 and 24; the last runs to the end, 36 - 24 = 12
  // digits.
  return isLowerHexOf<8>(text.substr(0, 8)) && isLowerHexOf<4>(text.substr(9, 4)) &&
         isLowerHexOf<4>(text.substr(14, 4)) && isLowerHexOf<4>(text.substr(19, 4)) &&
         isLowerHexOf<12>(text.substr(24));
}

// Lower case, so that the links of the store compare as the device compares them.
bool isStoreScheme(std::string_view text) {
  return !storeSchemeRefusal(text) &&
         std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isupper(c); });
}

bool isNonEmpty(std::string_view text) { return !text.empty(); }
bool isAnyText(std::string_view) { return true; }

constexpr Form kAnyText{"must be text", isAnyText};
constexpr Form kNonEmpty{"must not be empty", isNonEmpty};
constexpr Form kStoreScheme{
    "must be a lowercase address scheme such as market, and not javascript, vbscript, data or file",
    isStoreScheme};
constexpr Form kSdkKey{"must be 86 letters, digits, '-' or '_'", isSdkKey};
constexpr Form kUnit16{"must be 16 lowercase hexadecimal digits", isLowerHexOf<16>};
constexpr Form kKey48{"must be 48 lowercase hexadecimal digits", isLowerHexOf<48>};
constexpr Form kUuid{"must be 8-4-4-4-12 lowercase hexadecimal digits", isUuid};

struct TextField {
  const char* name;
  std::string Settings::*member;
  // For example, pushAppId defaults to empty text, which kUuid refuses, so leaving it out is an
  // error; the momob units accept any text and may be absent.
  Form form;  // also checked on the default, so a field whose default fails it must be in the file
  // A link the menu opens: checked at load by the rule the device applies when it is opened, so one that
  // could never open stops the start instead of failing at every press.
  bool link = false;
};

// A row here both makes a member name known and gives its check; a Settings field without one is
// refused as unknown when the file holds it.
const TextField kTextFields[] = {
    {"jsonLink", &Settings::jsonLink, kAnyText},
    {"storePageLink", &Settings::storePageLink, kNonEmpty, true},
    {"developerPageLink", &Settings::developerPageLink, kNonEmpty, true},
    {"privacyPolicyLink", &Settings::privacyPolicyLink, kNonEmpty, true},
    {"storeScheme", &Settings::storeScheme, kStoreScheme},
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

// Equality is symmetric, so one row covers a pair, and three ids need three rows. The forms of
// these fields all refuse empty text, so two blank values never meet here.
const DistinctPair kDistinct[] = {
    {"unyInterstitial", &Settings::unyInterstitial, "unyBanner", &Settings::unyBanner},
    {"unyRewarded", &Settings::unyRewarded, "unyBanner", &Settings::unyBanner},
    {"unyRewarded", &Settings::unyRewarded, "unyInterstitial", &Settings::unyInterstitial},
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

// Failures come back from the reader as text in error, and this turns them into exceptions that
// name the file.
std::string readText(const std::filesystem::path& file, const Reporter& report) {
  RegularFileRead read = readRegularFile(file, kMaxSettingsBytes);
  if (!read.error.empty()) report.fail(read.error);
  if (read.text.empty()) report.fail("the file is empty");
  return std::move(read.text);
}

nlohmann::json parseObject(std::string_view text, const Reporter& report) {
  JsonParseResult parsed = parseJsonDocument(text);
  if (!parsed.error.empty()) report.fail(parsed.error);
  if (!parsed.value.is_object()) report.fail("must hold one JSON object");
  return std::move(parsed.value);
}

}  // namespace

// Default-made Settings share this one object, which is sound because it is const; it is built on
// the first call.
std::shared_ptr<const nlohmann::json> emptyJsonObject() {
  static const auto empty = std::make_shared<const nlohmann::json>(nlohmann::json::object());
  return empty;
}

std::string readSettingsText(const std::filesystem::path& file) { return readText(file, Reporter(file)); }

Settings loadSettings(const std::filesystem::path& file) {
  return parseSettings(readSettingsText(file), file);
}

Settings parseSettings(std::string_view text, const std::filesystem::path& file) {
  const Reporter report(file);
  const nlohmann::json document = parseObject(text, report);

  // Runs before the fields are read, so a misspelt required name is reported as unknown rather
  // than its proper name as missing.
  for (const auto& [name, value] : document.items()) {
    if (!isKnown(name)) report.fail("unknown member " + name);
  }

  Settings settings;
  for (const TextField& field : kTextFields) {
    const auto found = document.find(field.name);
    // Until the file's value is assigned below, target still holds the default, and that is what
    // the missing-member check tests.
    std::string& target = settings.*field.member;
    if (found == document.end()) {
      if (!field.form.accepts(target)) report.fail(std::string(field.name) + " is missing");
      continue;
    }
    // A JSON null counts as present, so it fails here instead of falling back to the default.
    if (!found->is_string()) report.fail(std::string(field.name) + " must be text");
    target = found->get<std::string>();
    if (!field.form.accepts(target)) report.fail(std::string(field.name) + " " + field.form.rule);
  }
  // A second pass is needed because the link rows come before storeScheme in the table; in the
  // first pass they would be judged against the default scheme.
  for (const TextField& field : kTextFields) {
    if (!field.link) continue;
    if (const auto reason = linkRefusal(settings.*field.member, settings.storeScheme))
      report.fail(std::string(field.name) + " cannot be opened (" + std::string(*reason) +
                  "): links must be http or https with a host, or of storeScheme");
  }
  for (const DistinctPair& pair : kDistinct) {
    // Defaults take part too: a file that sets unyInterstitial to "Banner_Android" and omits
    // unyBanner is refused.
    if (settings.*pair.member == settings.*pair.other)
      report.fail(std::string(pair.name) + " must differ from " + pair.otherName);
  }

  // Without this member the shared empty object stays; a null value is refused, so the pointer is
  // never null.
  if (const auto found = document.find(kSimulation); found != document.end()) {
    if (!found->is_object()) report.fail(std::string(kSimulation) + " must be an object");
    settings.simulation = std::make_shared<const nlohmann::json>(*found);
  }

  settings.jsonLink = resolveAddress(settings.jsonLink, file.parent_path());
  return settings;
}

}  // namespace lh
