// loadSettings: the shipped file, defaults for absent members, and one error per kind of bad member or file.
#include "platform/settings/settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Uses the shipped settings as a known good document, changes one thing at a time and checks what
// loadSettings returns or throws. Most tests edit a parsed copy, write it to a temporary folder
// and load it from there, so a row of the member table differs from a valid file in one member.
// The error tests compare the whole message, which must name the file and the problem and nothing
// else. A second table covers files that cannot be read, are too large or do not parse.
nlohmann::json shippedDocument() {
  std::ifstream in(defaultAssetsDir() / "settings.json");
  return nlohmann::json::parse(in);
}

// The temporary stream is closed at the end of its statement, so the text is complete on disk when
// the path is returned and can be loaded right away.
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
  EXPECT_TRUE(settings.simulation->is_object());
  // The configuration it points at is the one shipped next to it.
  const std::string prefix = "file://";
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the address begins with the prefix.
  ASSERT_EQ(settings.jsonLink.rfind(prefix, 0), 0u) << settings.jsonLink;
  // Asks whether both paths lead to the same existing file, so a different spelling of the same
  // path still passes.
  EXPECT_TRUE(std::filesystem::equivalent(settings.jsonLink.substr(prefix.size()), assets / "adconfig.json"));
}

TEST(LoadSettings, AbsentMembersWithDefaultsTakeThemAndOthersAreKept) {
  nlohmann::json document = shippedDocument();
  for (const char* name : {"jsonLink", "storeScheme", "unyBanner", "unyInterstitial", "unyRewarded",
                           "momobInterstitialUnit", "momobAppOpenUnit", "simulation"})
    document.erase(name);
  // Two runs of 43 make 86 characters, the exact length a key must have, and the underscores show
  // that the set of allowed characters goes beyond letters and digits.
  document["maxSdkKey"] = std::string(43, 'A') + std::string(43, '_');
  // Puts back a member erased just above with content of its own, to show that it is carried
  // through whole and not replaced by the default.
  document["simulation"] = {{"uny", {{"fill", true}}}};
  test::TempDir dir;

  const Settings settings = loadSettings(writeFile(dir, document.dump()));

  EXPECT_EQ(settings.storeScheme, "market");
  EXPECT_EQ(settings.unyRewarded, "Rewarded_Android");
  EXPECT_EQ(settings.momobAppOpenUnit, "");
  // The default address lies beside the settings file that was loaded, here in the temporary
  // folder, and not in the default assets folder.
  EXPECT_EQ(settings.jsonLink, "file://" + (dir / "adconfig.json").lexically_normal().generic_string());
  EXPECT_EQ(settings.maxSdkKey, document["maxSdkKey"].get<std::string>());
  EXPECT_EQ(settings.pushAppId, document["pushAppId"].get<std::string>());
  EXPECT_EQ(*settings.simulation, document["simulation"]);
}

// One row makes one change to the shipped document. The value selects the change: discarded erases
// the member, text starting with '=' copies the member named after it, and anything else is stored
// as it is. A member that does not exist yet is added, which is how the Typo row gets its unknown
// name.
struct BadMember {
  const char* name;
  const char* member;    // replaced, or erased when value is discarded
  nlohmann::json value;  // discarded: erase the member; otherwise the new value
  std::string expected;  // the problem after "settings <file>: "
};

// Shared by the rows for a bad scheme: uppercase letters break the same rule as a forbidden name.
const std::string kStoreSchemeRule =
    "storeScheme must be a lowercase address scheme such as market, and not javascript, vbscript, data or "
    "file";
// Ends the message for each refused link, after the reason in brackets.
const std::string kLinkRule = "links must be http or https with a host, or of storeScheme";

void PrintTo(const BadMember& c, std::ostream* os) { *os << c.name; }

class SettingsErrorTest : public ::testing::TestWithParam<BadMember> {};

TEST_P(SettingsErrorTest, NamesTheFileAndTheFieldButNotTheValue) {
  const BadMember& c = GetParam();
  nlohmann::json document = shippedDocument();
  // The order of these tests matters: a discarded value must never be stored, since it has no JSON
  // form, and get as text throws for a value that is not a string.
  if (c.value.is_discarded()) {
    document.erase(c.member);
  } else if (c.value.is_string() && c.value.get<std::string>().rfind("=", 0) == 0) {
    // For SameUnits the value is "=maxInterstitialUnit"; dropping the first character leaves the
    // name to copy from, so both units become equal without the table repeating a shipped value.
    document[c.member] = document[c.value.get<std::string>().substr(1)];  // copy of another member
  } else {
    document[c.member] = c.value;
  }
  test::TempDir dir;
  const auto file = writeFile(dir, document.dump());
  try {
    loadSettings(file);
    // Without this a bad file that loaded quietly would pass, because the only comparison sits in
    // the catch block.
    FAIL() << "loaded";
  } catch (const SettingsError& error) {
    // Equality over the whole text is what keeps the value out: a message that also quoted it
    // would no longer match.
    EXPECT_EQ(std::string(error.what()), "settings " + file.string() + ": " + c.expected);
  }
}

// A discarded value cannot come from a valid document, so it cannot be confused with a real
// replacement; null could, and NullForText uses it as one.
const nlohmann::json kErase = nlohmann::json::value_t::discarded;

// Several rows are wrong in just one respect. SdkKeyWithPlus has 86 characters, so only the '+'
// can be refused, and UppercaseUnit has 16 hexadecimal digits in the wrong case. PushIdDashesMoved
// keeps the total length of 36 but groups it 9-3 where 8-4 is needed, so checking the length alone
// would let it through.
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
        // The simulated uny network tells a placement's kind by these ids alone.
        BadMember{"SameUnyPlacements", "unyRewarded", "=unyInterstitial",
                  "unyRewarded must differ from unyInterstitial"},
        BadMember{"ShortOdelKey", "odelAppKey", std::string(47, 'a'),
                  "odelAppKey must be 48 lowercase hexadecimal digits"},
        BadMember{"SameOdelKeys", "odelStandaloneAppKey", "=odelAppKey",
                  "odelStandaloneAppKey must differ from odelAppKey"},
        BadMember{"PushIdDashesMoved", "pushAppId", "01c74cba3-1dc-4622-a911-1dc26c13e048",
                  "pushAppId must be 8-4-4-4-12 lowercase hexadecimal digits"},
        BadMember{"PushIdUppercase", "pushAppId", "01C74CBA-31DC-4622-A911-1DC26C13E048",
                  "pushAppId must be 8-4-4-4-12 lowercase hexadecimal digits"},
        BadMember{"EmptyStoreLink", "storePageLink", "", "storePageLink must not be empty"},
        BadMember{"UppercaseScheme", "storeScheme", "Market", kStoreSchemeRule},
        BadMember{"ScriptStoreScheme", "storeScheme", "javascript", kStoreSchemeRule},
        BadMember{"FileStoreScheme", "storeScheme", "file", kStoreSchemeRule},
        BadMember{"ScriptPrivacyLink", "privacyPolicyLink", "javascript:alert(1)",
                  "privacyPolicyLink cannot be opened (scheme not allowed): " + kLinkRule},
        BadMember{"StoreLinkOfAnotherStore", "storePageLink", "itms-apps://app/id1",
                  "storePageLink cannot be opened (scheme not allowed): " + kLinkRule},
        BadMember{"WebLinkWithoutHost", "developerPageLink", "https:///dev",
                  "developerPageLink cannot be opened (no host): " + kLinkRule},
        BadMember{"LinkWithASpace", "privacyPolicyLink", "https://example.com/a b",
                  "privacyPolicyLink cannot be opened (whitespace or control character): " + kLinkRule},
        BadMember{"RelativeLink", "privacyPolicyLink", "/privacy",
                  "privacyPolicyLink cannot be opened (no scheme): " + kLinkRule},
        BadMember{"EmptyPlacement", "unyBanner", "", "unyBanner must not be empty"},
        BadMember{"NumberForText", "unyBanner", 5, "unyBanner must be text"},
        BadMember{"NullForText", "jsonLink", nullptr, "jsonLink must be text"},
        BadMember{"ArraySimulation", "simulation", nlohmann::json::array(), "simulation must be an object"},
        BadMember{"MissingSdkKey", "maxSdkKey", kErase, "maxSdkKey is missing"},
        BadMember{"MissingPushId", "pushAppId", kErase, "pushAppId is missing"},
        BadMember{"MissingPrivacyLink", "privacyPolicyLink", kErase, "privacyPolicyLink is missing"},
        BadMember{"Typo", "maxSdkKye", "x", "unknown member maxSdkKye"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The same itms-apps link is refused in the table above, where the shipped scheme applies. Here
// storeScheme changes in the same document, so links have to be checked against the value being
// loaded and not a fixed one. The developer link uses https, which stays allowed whatever the
// store scheme is.
TEST(LoadSettings, LinksFollowTheStoreSchemeOfTheSameFile) {
  nlohmann::json document = shippedDocument();
  document["storeScheme"] = "itms-apps";
  document["storePageLink"] = "itms-apps://app/id1";
  document["developerPageLink"] = "https://example.com/dev";
  test::TempDir dir;
  EXPECT_EQ(loadSettings(writeFile(dir, document.dump())).storePageLink, "itms-apps://app/id1");
}

// What stands at the settings path when loading starts. Text alone uses the row's content; the
// other kinds leave it empty.
enum class FileKind { Text, Absent, Folder, Fifo };

struct BadFile {
  const char* name;
  FileKind kind;
  std::string text;     // the content of a Text file
  std::string problem;  // after "settings <file>: "
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SettingsFileErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SettingsFileErrorTest, NamesTheFileAndWhatIsWrong) {
  const BadFile& c = GetParam();
  test::TempDir dir;
  const auto file = dir / "settings.json";
  switch (c.kind) {
    case FileKind::Text:
      // Binary mode writes the text byte for byte, so the size and the byte positions in the
      // messages match the string in the table.
      std::ofstream(file, std::ios::binary) << c.text;
      break;
    case FileKind::Absent:
      break;
    case FileKind::Folder:
      std::filesystem::create_directory(file);
      break;
    // The loader has to look at the kind of file before it opens it, or this case would hang
    // instead of failing.
    case FileKind::Fifo:
      // Opening it for reading would wait for a writer that never comes.
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      break;
  }
  try {
    loadSettings(file);
    FAIL() << "loaded";
  } catch (const SettingsError& error) {
    EXPECT_EQ(std::string(error.what()), "settings " + file.string() + ": " + c.problem);
  }
}

// The two objects around the result add to the depth, and 140000 arrays go far past the limit of
// 64 levels. The parser has to give up on depth while reading, before such a value is built.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// PastTheSizeLimit is valid JSON of 2 + 1048575 = 1048577 bytes, one more than allowed, so only
// its size can be refused. Positions count from 1: in BareWord the bad word starts at byte 15, in
// NumberBeyondDouble the number ends at 44, and in LoneSurrogate the closing quote is byte 22.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileErrorTest,
    ::testing::Values(
        BadFile{"Absent", FileKind::Absent, "", "no such file"},
        BadFile{"Folder", FileKind::Folder, "", "a folder, not a file"},
        BadFile{"Fifo", FileKind::Fifo, "", "not a regular file"},
        BadFile{"Empty", FileKind::Text, "", "the file is empty"},
        BadFile{"PastTheSizeLimit", FileKind::Text, "{}" + std::string(kMaxSettingsBytes - 1, ' '),
                "larger than 1048576 bytes"},
        // The parser's own message would quote the key; only the position and the reason may appear.
        BadFile{"BareWord", FileKind::Text, R"({"maxSdkKey": S3CRET})",
                "not valid JSON at byte 15: invalid literal"},
        BadFile{"NumberBeyondDouble", FileKind::Text, R"({"simulation": {"uny": {"loadLatency": 1e400}}})",
                "number out of range at byte 44"},
        BadFile{"LoneSurrogate", FileKind::Text, R"({"unyBanner": "\ud800"})",
                "not valid JSON at byte 22: invalid string: surrogate U+D800..U+DBFF must be followed by "
                "U+DC00..U+DFFF"},
        // Deep enough to overflow the stack of any recursive copy of the value.
        BadFile{"NestedVeryDeep", FileKind::Text, R"({"simulation": {"uny": )" + nested(140000) + "}}",
                "nested deeper than 64 levels"},
        BadFile{"Array", FileKind::Text, "[]", "must hold one JSON object"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace lh
