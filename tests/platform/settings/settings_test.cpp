// loadSettings: the shipped file, defaults for absent members, and one error per kind of bad file.
#include "platform/settings/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace lh {
namespace {

nlohmann::json shippedDocument() {
  std::ifstream in(defaultAssetsDir() / "settings.json");
  return nlohmann::json::parse(in);
}

std::filesystem::path writeFile(const test::TempDir& dir, const std::string& text) {
  const auto file = dir / "settings.json";
  std::ofstream(file) << text;
  return file;
}

TEST(LoadSettings, TheShippedFileLoadsWithItsDefaults) {
  const auto assets = defaultAssetsDir();
  const Settings settings = loadSettings(assets / "settings.json");
  EXPECT_EQ(settings.unyBanner, "Banner_Android");
  EXPECT_EQ(settings.unyInterstitial, "Interstitial_Android");
  EXPECT_EQ(settings.unyRewarded, "Rewarded_Android");
  EXPECT_EQ(settings.storeScheme, "market");
  EXPECT_EQ(settings.momobInterstitialUnit, "");
  EXPECT_EQ(settings.momobAppOpenUnit, "");
  EXPECT_TRUE(settings.simulation.is_object());
  // The configuration it points at is the one shipped next to it.
  const std::string prefix = "file://";
  ASSERT_EQ(settings.jsonLink.rfind(prefix, 0), 0u) << settings.jsonLink;
  EXPECT_TRUE(std::filesystem::equivalent(settings.jsonLink.substr(prefix.size()), assets / "adconfig.json"));
}

TEST(LoadSettings, AbsentMembersWithDefaultsTakeThemAndOthersAreKept) {
  nlohmann::json document = shippedDocument();
  for (const char* name : {"jsonLink", "storeScheme", "unyBanner", "unyInterstitial", "unyRewarded",
                           "momobInterstitialUnit", "momobAppOpenUnit", "simulation"})
    document.erase(name);
  document["maxSdkKey"] = std::string(43, 'A') + std::string(43, '_');
  document["simulation"] = {{"uny", {{"fill", true}}}};
  test::TempDir dir;

  const Settings settings = loadSettings(writeFile(dir, document.dump()));

  EXPECT_EQ(settings.storeScheme, "market");
  EXPECT_EQ(settings.unyRewarded, "Rewarded_Android");
  EXPECT_EQ(settings.momobAppOpenUnit, "");
  EXPECT_EQ(settings.jsonLink, "file://" + (dir / "adconfig.json").lexically_normal().generic_string());
  EXPECT_EQ(settings.maxSdkKey, document["maxSdkKey"].get<std::string>());
  EXPECT_EQ(settings.pushAppId, document["pushAppId"].get<std::string>());
  EXPECT_EQ(settings.simulation, document["simulation"]);
}

struct BadMember {
  const char* name;
  const char* member;    // replaced, or erased when value is discarded
  nlohmann::json value;  // discarded: erase the member; otherwise the new value
  const char* expected;  // the problem after "settings <file>: "
};

void PrintTo(const BadMember& c, std::ostream* os) { *os << c.name; }

class SettingsErrorTest : public ::testing::TestWithParam<BadMember> {};

TEST_P(SettingsErrorTest, NamesTheFileAndTheFieldButNotTheValue) {
  const BadMember& c = GetParam();
  nlohmann::json document = shippedDocument();
  if (c.value.is_discarded()) {
    document.erase(c.member);
  } else if (c.value.is_string() && c.value.get<std::string>().rfind("=", 0) == 0) {
    document[c.member] = document[c.value.get<std::string>().substr(1)];  // copy of another member
  } else {
    document[c.member] = c.value;
  }
  test::TempDir dir;
  const auto file = writeFile(dir, document.dump());
  try {
    loadSettings(file);
    FAIL() << "loaded";
  } catch (const SettingsError& error) {
    EXPECT_EQ(std::string(error.what()), "settings " + file.string() + ": " + c.expected);
  }
}

const nlohmann::json kErase = nlohmann::json::value_t::discarded;

INSTANTIATE_TEST_SUITE_P(
    Members, SettingsErrorTest,
    ::testing::Values(
        BadMember{"ShortSdkKey", "maxSdkKey", std::string(85, 'a'),
                  "maxSdkKey must be 86 letters, digits, '-' or '_'"},
        BadMember{"SdkKeyWithPlus", "maxSdkKey", std::string(85, 'a') + "+",
                  "maxSdkKey must be 86 letters, digits, '-' or '_'"},
        BadMember{"UppercaseUnit", "maxInterstitialUnit", "ABCDEF0123456789",
                  "maxInterstitialUnit must be 16 lowercase hexadecimal digits"},
        BadMember{"SameUnits", "maxRewardedUnit", "=maxInterstitialUnit",
                  "maxRewardedUnit must differ from maxInterstitialUnit"},
        BadMember{"SameAppOpenUnit", "maxAppOpenUnit", "=maxRewardedUnit",
                  "maxAppOpenUnit must differ from maxRewardedUnit"},
        BadMember{"ShortOdelKey", "odelAppKey", std::string(47, 'a'),
                  "odelAppKey must be 48 lowercase hexadecimal digits"},
        BadMember{"SameOdelKeys", "odelStandaloneAppKey", "=odelAppKey",
                  "odelStandaloneAppKey must differ from odelAppKey"},
        BadMember{"PushIdDashesMoved", "pushAppId", "01c74cba3-1dc-4622-a911-1dc26c13e048",
                  "pushAppId must be 8-4-4-4-12 lowercase hexadecimal digits"},
        BadMember{"PushIdUppercase", "pushAppId", "01C74CBA-31DC-4622-A911-1DC26C13E048",
                  "pushAppId must be 8-4-4-4-12 lowercase hexadecimal digits"},
        BadMember{"EmptyStoreLink", "storePageLink", "",
                  "storePageLink must be an address such as https://..."},
        BadMember{"UppercaseScheme", "storeScheme", "Market",
                  "storeScheme must be a lowercase address scheme such as market"},
        BadMember{"EmptyPlacement", "unyBanner", "", "unyBanner must not be empty"},
        BadMember{"NumberForText", "unyBanner", 5, "unyBanner must be text"},
        BadMember{"NullForText", "jsonLink", nullptr, "jsonLink must be text"},
        BadMember{"ArraySimulation", "simulation", nlohmann::json::array(), "simulation must be an object"},
        BadMember{"MissingSdkKey", "maxSdkKey", kErase, "maxSdkKey is missing"},
        BadMember{"MissingPushId", "pushAppId", kErase, "pushAppId is missing"},
        BadMember{"MissingPrivacyLink", "privacyPolicyLink", kErase, "privacyPolicyLink is missing"},
        BadMember{"Typo", "maxSdkKye", "x", "unknown member maxSdkKye"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LoadSettings, FilesThatCannotBeReadAsSettingsAreErrors) {
  test::TempDir dir;
  const auto expectError = [](const std::filesystem::path& file, const std::string& problem) {
    SCOPED_TRACE(file.string());
    try {
      loadSettings(file);
      ADD_FAILURE() << "loaded";
    } catch (const SettingsError& error) {
      EXPECT_EQ(std::string(error.what()), "settings " + file.string() + ": " + problem);
    }
  };
  expectError(dir / "absent.json", "no such file");
  expectError(dir.path(), "cannot be read");
  expectError(writeFile(dir, ""), "not valid JSON (at byte 1)");
  // The parser's own message would quote the key; only the position may appear.
  expectError(writeFile(dir, R"({"maxSdkKey": S3CRET})"), "not valid JSON (at byte 15)");
  expectError(writeFile(dir, "[]"), "must hold one JSON object");
}

}  // namespace
}  // namespace lh
