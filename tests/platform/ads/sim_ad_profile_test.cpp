// Profiles from JSON: defaults, every member read, and errors that name the network and member.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim_fixture.hpp"

namespace lh {
namespace {

using nlohmann::json;

// Feeds JSON documents to parseSimAdProfiles and checks the map from network to profile that comes
// back. A network or member the document leaves out gets its default, and a value the parser
// cannot accept raises a std::runtime_error. The rejected documents form a table that one
// parameterised test runs through. The last test goes through applyProfiles on the networks
// themselves, which puts a parsed set into use whole or, on an error, not at all.
TEST(SimAdProfileTest, DefaultsServeEverythingAndComplete) {
  const auto profiles = parseSimAdProfiles(json::object());
  ASSERT_EQ(profiles.size(), 5u);
  for (const auto& [network, p] : profiles) {
    EXPECT_TRUE(p.initSucceeds);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen, AdKind::Banner}) {
      EXPECT_TRUE(p.fills(kind));
    }
    EXPECT_DOUBLE_EQ(p.loadLatencySeconds, 0.5);
    EXPECT_EQ(p.showOutcome, ShowOutcome::Completed);
    EXPECT_DOUBLE_EQ(p.showSeconds, 3.0);
    EXPECT_FALSE(p.clickDuringShow);
  }
  // A null document counts as an empty one and still gives a profile for each of the five
  // networks.
  EXPECT_EQ(parseSimAdProfiles(nullptr).size(), 5u);
}

TEST(SimAdProfileTest, EveryMemberIsRead) {
  const auto profiles = parseSimAdProfiles(json::parse(R"({
    "max": {"init": "fail", "initError": "network_error", "initMessage": "offline",
            "fill": {"rewarded": "nofill", "banner": "nofill"}, "loadLatency": 1.5,
            "showOutcome": "skip", "showLength": 0, "click": true},
    "momob": {"adapters": {"one": "ready", "two": "not_ready"}}
  })"));
  const SimAdProfile& max = profiles.at(AdNetwork::Max);
  EXPECT_FALSE(max.initSucceeds);
  EXPECT_EQ(max.initError.kind, AdErrorKind::NetworkError);
  EXPECT_EQ(max.initError.message, "offline");
  // The document's fill names only rewarded and banner, so interstitial keeps its default of being
  // filled.
  EXPECT_TRUE(max.fills(AdKind::Interstitial));
  EXPECT_FALSE(max.fills(AdKind::Rewarded));
  EXPECT_FALSE(max.fills(AdKind::Banner));
  EXPECT_DOUBLE_EQ(max.loadLatencySeconds, 1.5);
  EXPECT_EQ(max.showOutcome, ShowOutcome::Skipped);
  // Zero is a legal length and must not be taken for a missing member, which would give 3.0.
  EXPECT_DOUBLE_EQ(max.showSeconds, 0.0);
  EXPECT_TRUE(max.clickDuringShow);
  EXPECT_EQ(profiles.at(AdNetwork::Momob).adapters,
            (std::map<std::string, bool>{{"one", true}, {"two", false}}));
  EXPECT_TRUE(profiles.at(AdNetwork::Uny).initSucceeds);
}

// Settings profiles and scenario scripts share one set of words for how things end.
TEST(SimAdProfileTest, OutcomesAreNamedInTheScriptsWords) {
  for (ShowOutcome outcome : kShowOutcomes) {
    const std::string word(showOutcomeWord(outcome));
    SCOPED_TRACE(word);
    EXPECT_EQ(parseSimAdProfiles(json{{"odel", {{"showOutcome", word}}}}).at(AdNetwork::Odel).showOutcome,
              outcome);
  }
  // The loop above would pass with any distinct words, since it only goes there and back. This
  // list fixes the spelling that documents rely on.
  EXPECT_EQ(std::vector<std::string_view>({showOutcomeWord(ShowOutcome::Completed),
                                           showOutcomeWord(ShowOutcome::Skipped),
                                           showOutcomeWord(ShowOutcome::Failed)}),
            (std::vector<std::string_view>{"complete", "skip", "fail"}));
  EXPECT_TRUE(parseSimAdProfiles(json{{"uny", {{"init", "complete"}}}}).at(AdNetwork::Uny).initSucceeds);
  EXPECT_FALSE(parseSimAdProfiles(json{{"uny", {{"init", "fail"}}}}).at(AdNetwork::Uny).initSucceeds);
}

struct BadCase {
  const char* document;
  // Text that must occur somewhere in the error message, not the whole of it.
  const char* names;
};

class SimAdProfileErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(SimAdProfileErrorTest, BadValueNamesNetworkAndMember) {
  try {
    parseSimAdProfiles(json::parse(GetParam().document));
    // Reached only when the parser accepts the document. An exception of another type gets past
    // the catch below and fails the test as well.
    FAIL() << "accepted " << GetParam().document;
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().names));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Members, SimAdProfileErrorTest,
    testing::Values(BadCase{R"({"uny": {"loadLatency": -1}})", "uny.loadLatency"},
                    BadCase{R"({"uny": {"loadLatency": "fast"}})", "uny.loadLatency"},
                    BadCase{R"({"max": {"showLength": null}})", "max.showLength"},
                    BadCase{R"({"odel": {"showOutcome": "watched"}})", "odel.showOutcome"},
                    BadCase{R"({"momob": {"fill": {"rewarded": true}}})", "momob.fill.rewarded"},
                    BadCase{R"({"momob": {"fill": {"video": "fill"}}})", "momob.fill.video"},
                    BadCase{R"({"momob": {"adapters": {"a": "maybe"}}})", "momob.adapters.a"},
                    BadCase{R"({"fan": {"init": true}})", "fan.init"},
                    // The words of log lines are not the words of profiles.
                    BadCase{R"({"odel": {"showOutcome": "completed"}})", "odel.showOutcome"},
                    BadCase{R"({"fan": {"init": "success"}})", "fan.init: expected \"complete\" or \"fail\""},
                    BadCase{R"({"fan": {"initError": "oops"}})", "fan.initError"},
                    BadCase{R"({"fan": {"click": "yes"}})", "fan.click"},
                    BadCase{R"({"uny": {"latency": 1}})", "uny.latency"},
                    BadCase{R"({"uny": []})", "ad profile uny"}, BadCase{R"({"pangle": {}})", "pangle"},
                    BadCase{R"([1])", "ad profiles"}),
    [](const testing::TestParamInfo<BadCase>& caseInfo) {
      // googletest wants unique names of letters, digits and underscores. The index keeps apart
      // cases that expect the same text: the first two become 0_uny_loadLatency and
      // 1_uny_loadLatency.
      std::string name = std::to_string(caseInfo.index) + "_" + caseInfo.param.names;
      for (char& c : name) {
        // std::isalnum is undefined for negative values, which a plain char can hold, hence the
        // cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

class ApplyProfilesTest : public SimAdsTest {};

TEST_F(ApplyProfilesTest, ABadDocumentChangesNothing) {
  // Set by hand to something other than the default 3.0, so that both a change and a reset would
  // show.
  ads_.profile(AdNetwork::Uny).showSeconds = 7.0;
  // max is valid here and odel is not, as click must be a boolean. If profiles were stored one by
  // one, max could already have changed when the error came.
  EXPECT_THROW(ads_.applyProfiles(json::parse(R"({"max": {"click": true}, "odel": {"click": 1}})")),
               std::runtime_error);
  EXPECT_DOUBLE_EQ(ads_.profile(AdNetwork::Uny).showSeconds, 7.0);
  EXPECT_FALSE(ads_.profile(AdNetwork::Max).clickDuringShow);

  ads_.applyProfiles(json::parse(R"({"max": {"click": true}})"));
  EXPECT_TRUE(ads_.profile(AdNetwork::Max).clickDuringShow);
  // Success replaces the whole set: uny is not in the document, so its 7.0 goes back to the
  // default 3.0.
  EXPECT_DOUBLE_EQ(ads_.profile(AdNetwork::Uny).showSeconds, 3.0);
}

}  // namespace
}  // namespace lh
