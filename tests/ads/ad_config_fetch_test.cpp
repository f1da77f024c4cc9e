// The ad controller's configuration fetch, against a real loopback HTTP server and file addresses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>

#include "ads/ad_controller.hpp"
#include "core/keys.hpp"
#include "platform/net/http_client.hpp"
#include "platform/settings/settings.hpp"
#include "scenes/ad_controller_object.hpp"
#include "support/game_fixture.hpp"
#include "support/local_server.hpp"

namespace lh {
namespace {

using namespace std::chrono_literals;

const std::string kTurnedOff = "Ad is Turned off from server";
const std::string kUnyReady = "uny Ads initialization complete.";

/// How the server answers a row's request.
enum class Serve {
  Whole,           ///< the row's status and body
  Refused,         ///< no server: the port is closed
  Late,            ///< the body only after 30 s, long past the client's time limit
  StallMidBody,    ///< a tenth of an announced body, then nothing more for 30 s
  Truncated,       ///< a tenth of an announced body, then the connection closes
  RedirectLoop,    ///< a redirect to itself
  RedirectToFile,  ///< a redirect to a file: address of a local document that would turn ads on
};

/// One document the server hands out at /row/<name>, and what the controller must make of it.
struct DocumentCase {
  const char* name;
  int status;
  std::string body;
  bool present;
  int showAd;
  int androidGameId;
  const char* gameIdText;  ///< `_androidGameId` after the fetch
  bool unyInitialised;
  const char* line;     ///< a line that must be logged; empty for none
  const char* warning;  ///< text that some warning line must contain; empty when no warning is allowed
  Serve serve = Serve::Whole;
};

void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

std::string bigDocument() { return R"({"urlNew":")" + std::string(10u << 20, 'a') + R"("})"; }
std::string deepDocument() {
  return R"({"showAd":1,"extra":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
}

// Short, so that the rows which wait for it keep the suite quick.
constexpr auto kClientTimeout = 500ms;
constexpr auto kServerDelay = 30s;
constexpr std::size_t kAnnouncedBytes = 1000;
const std::string kDocumentOn = R"({"showAd":1,"androidGameId":9})";
// Its first tenth alone is still the whole document, so a client that took a cut body would turn ads on.
const std::string kAnnouncedDocument = kDocumentOn + std::string(kAnnouncedBytes - kDocumentOn.size(), ' ');

const std::vector<DocumentCase>& documentCases() {
  static const std::vector<DocumentCase> cases = {
      {"EmptyObject", 200, "{}", true, 0, 0, "0", false, "Ad is Turned off from server", ""},
      {"ShowAdTwo", 200, R"({"showAd":2,"androidGameId":31})", true, 2, 31, "31", false,
       "Ad is Turned off from server", ""},
      {"ShowAdOneWithoutGameId", 200, R"({"showAd":1})", true, 1, 0, "0", true, "", ""},
      {"NegativeGameId", 200, R"({"showAd":1,"androidGameId":-5})", true, 1, -5, "-5", true, "", ""},
      {"NotFound", 404, R"({"showAd":1})", false, 0, 0, "", false, "ad configuration unavailable: HTTP 404",
       "HTTP 404"},
      {"ServerError", 500, R"({"showAd":1})", false, 0, 0, "", false,
       "ad configuration unavailable: HTTP 500", "HTTP 500"},
      {"EmptyBody", 200, "", false, 0, 0, "", false, "ad configuration ignored: the document is empty",
       "the document is empty"},
      {"ArrayBody", 200, "[]", false, 0, 0, "", false,
       "ad configuration ignored: the document is not a JSON object", "not a JSON object"},
      {"NotJson", 200, "showAd=1", false, 0, 0, "", false,
       "ad configuration ignored: not valid JSON at byte 1: invalid literal", "not valid JSON"},
      // One bad value in a member nobody reads still costs the document; the line says what and where.
      {"NumberBeyondDouble", 200, R"({"showAd":1,"timeInSeconds":1e400})", false, 0, 0, "", false,
       "ad configuration ignored: number out of range at byte 33", "out of range"},
      {"LoneSurrogate", 200, R"({"showAd":1,"momobBanner":0,"urlNew":"\ud800"})", false, 0, 0, "", false,
       "ad configuration ignored: not valid JSON at byte 45: invalid string: surrogate U+D800..U+DBFF must "
       "be followed by U+DC00..U+DFFF",
       "surrogate"},
      {"NestedVeryDeep", 200, deepDocument(), false, 0, 0, "", false,
       "ad configuration ignored: nested deeper than 64 levels", "nested"},
      {"TenMegabytes", 200, bigDocument(), false, 0, 0, "", false,
       "ad configuration unavailable: response too large", "too large"},
      {"ShowAdAsText", 200, R"({"showAd":"1","androidGameId":8})", true, 0, 8, "8", false,
       "Ad is Turned off from server", "showAd"},
      {"RefusedPort", 0, "", false, 0, 0, "", false, "", "ad configuration unavailable: ", Serve::Refused},
      {"ReplyAfterThirtySeconds", 200, kDocumentOn, false, 0, 0, "", false, "", "timed out after",
       Serve::Late},
      {"StallMidBody", 200, kAnnouncedDocument, false, 0, 0, "", false, "",
       "with 100 out of 1000 bytes received", Serve::StallMidBody},
      {"TruncatedBody", 200, kAnnouncedDocument, false, 0, 0, "", false,
       "ad configuration unavailable: transfer closed with 900 bytes remaining to read", "closed",
       Serve::Truncated},
      {"RedirectLoop", 302, "", false, 0, 0, "", false, "ad configuration unavailable: more than 5 redirects",
       "redirects", Serve::RedirectLoop},
      {"RedirectToFile", 302, kDocumentOn, false, 0, 0, "", false,
       "ad configuration unavailable: redirect refused: only http and https are followed, not file:",
       "redirect refused", Serve::RedirectToFile},
  };
  return cases;
}

// A tenth of the announced body; then the row's ending: a stall until the test ends, or a closed connection.
void servePartly(httplib::Response& r, const DocumentCase& c, test::Gate& gate) {
  r.set_content_provider(kAnnouncedBytes, "application/json",
                         [&c, &gate](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                           if (offset == 0) return sink.write(c.body.data(), kAnnouncedBytes / 10);
                           if (c.serve == Serve::StallMidBody) gate.waitFor(kServerDelay);
                           return false;
                         });
}

class ConfigFetchTest : public test::GameFixture {
 protected:
  // A handler still waiting at the gate would hold up the server's stop.
  ~ConfigFetchTest() override { gate_.open(); }

  /// Steps frames with a short real pause between them, so the server thread gets to answer; keeps the
  /// longest frame in slowestFrame_.
  bool settle(const std::function<bool()>& done, double wallSeconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      const auto start = std::chrono::steady_clock::now();
      frames(1);
      slowestFrame_ = std::max(slowestFrame_, std::chrono::steady_clock::now() - start);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  bool fetchDone() { return game().http().inFlight() == 0; }

  AdController& fetchFrom(const std::string& url) {
    AdController& controller = addAdController(url);
    EXPECT_TRUE(settle([&] { return fetchDone(); }));
    frames(1);
    return controller;
  }

  /// Whether a warning line contains `text`; an empty text matches any warning.
  bool warnedAbout(const std::string& text) {
    for (const auto& line : logs().lines())
      if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) return true;
    return false;
  }

  void serve(const DocumentCase& c, httplib::Response& r) {
    r.status = c.status;
    switch (c.serve) {
      case Serve::Whole:
      case Serve::Refused:
        r.set_content(c.body, "application/json");
        break;
      case Serve::Late:
        gate_.waitFor(kServerDelay);
        r.set_content(c.body, "application/json");
        break;
      case Serve::StallMidBody:
      case Serve::Truncated:
        servePartly(r, c, gate_);
        break;
      case Serve::RedirectLoop:
        r.set_redirect(std::string("/row/") + c.name);
        break;
      case Serve::RedirectToFile:
        r.set_redirect(configFile(c.body, "local.json"));
        break;
    }
  }

  std::chrono::steady_clock::duration slowestFrame_{};
  std::atomic<int> countedRequests_{0};
  test::Gate gate_;
  test::LocalServer server_{[this](httplib::Server& s) {
    s.Get(R"(/row/(\w+))", [this](const httplib::Request& q, httplib::Response& r) {
      for (const auto& c : documentCases()) {
        if (q.matches[1] != c.name) continue;
        serve(c, r);
        return;
      }
      r.status = 404;
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(300ms);
      r.set_content(R"({"showAd":0,"androidGameId":3})", "application/json");
    });
    s.Get("/gated", [this](const httplib::Request&, httplib::Response& r) {
      gate_.wait();
      r.set_content(R"({"showAd":1,"androidGameId":12})", "application/json");
    });
    s.Get("/counted", [this](const httplib::Request&, httplib::Response& r) {
      ++countedRequests_;
      r.set_content(R"({"showAd":1,"androidGameId":77,"maxOn":1})", "application/json");
    });
  }};
};

class DocumentTest : public ConfigFetchTest, public ::testing::WithParamInterface<DocumentCase> {
 protected:
  DocumentTest() { game().http().setTimeout(kClientTimeout); }
};

// Whatever the server does, frames go on at their usual cost while the fetch is under way, and the log
// says what became of it.
TEST_P(DocumentTest, RecordLogAndUnyFollowTheDocument) {
  const DocumentCase& c = GetParam();
  const std::string url = c.serve == Serve::Refused
                              ? "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/config"
                              : server_.url(std::string("/row/") + c.name);
  AdController& controller = fetchFrom(url);
  EXPECT_LT(slowestFrame_, 50ms);
  // Long enough for an initialisation to answer (the simulated latency is half a second).
  frames(90);

  const AdInfo* info = controller.GetAdInfo();
  ASSERT_EQ(info != nullptr, c.present);
  if (info) {
    EXPECT_EQ(info->showAd, c.showAd);
    EXPECT_EQ(info->androidGameId, c.androidGameId);
  }
  EXPECT_EQ(controller._androidGameId, c.gameIdText);
  EXPECT_EQ(logged(kTurnedOff), c.present && c.showAd != 1);
  if (*c.line) {
    EXPECT_TRUE(logged(c.line)) << c.line;
  }
  // An empty text matches any warning: documents that are fine give none.
  EXPECT_EQ(warnedAbout(c.warning), *c.warning != '\0');

  EXPECT_EQ(adSim().stats(AdNetwork::Uny).initRequests, c.unyInitialised ? 1 : 0);
  EXPECT_EQ(logged(kUnyReady), c.unyInitialised);
  if (c.unyInitialised) {
    EXPECT_EQ(controller._gameId, c.gameIdText);
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentTest, ::testing::ValuesIn(documentCases()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

enum class FileKind { Absent, Folder, Fifo };

struct FileAddressCase {
  const char* name;
  FileKind kind;
  const char* problem;
};

void PrintTo(const FileAddressCase& c, std::ostream* os) { *os << c.name; }

class FileAddressTest : public ConfigFetchTest, public ::testing::WithParamInterface<FileAddressCase> {};

// The settings' "file:adconfig.json" is looked for next to the settings file, and a document that cannot be
// read is named in the log with the path tried; a FIFO there is refused without waiting for a writer.
TEST_P(FileAddressTest, AnUnreadableFileIsLoggedWithThePathTried) {
  const FileAddressCase& c = GetParam();
  const auto folder = dir_ / "settings folder";
  std::filesystem::create_directories(folder);
  nlohmann::json document = test::shippedSettings();
  document["jsonLink"] = "file:adconfig.json";
  std::ofstream(folder / "settings.json") << document.dump();
  const auto config = folder / "adconfig.json";
  if (c.kind == FileKind::Folder) std::filesystem::create_directory(config);
  if (c.kind == FileKind::Fifo) {
    ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
  }

  AdController& controller = fetchFrom(loadSettings(folder / "settings.json").jsonLink);

  EXPECT_EQ(controller.GetAdInfo(), nullptr);
  EXPECT_TRUE(logged("ad configuration unavailable: cannot read " + config.string() + ": " + c.problem));
  EXPECT_EQ(adSim().stats(AdNetwork::Uny).initRequests, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FileAddressTest,
                         ::testing::Values(FileAddressCase{"Absent", FileKind::Absent, "no such file"},
                                           FileAddressCase{"Folder", FileKind::Folder,
                                                           "a folder, not a file"},
                                           FileAddressCase{"Fifo", FileKind::Fifo, "not a regular file"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ConfigFetchTest, EmptyDocumentLeavesEverySwitchOff) {
  const AdInfo* info = fetchFrom(server_.url("/row/EmptyObject")).GetAdInfo();
  ASSERT_NE(info, nullptr);
  for (std::int32_t value :
       {info->showAd, info->androidGameId, info->odelInter, info->odelReward, info->unyBckup,
        info->momobOnInter, info->momobBanner, info->unyBckupInter, info->audio, info->update, info->appAdOn,
        info->appAdAdmob, info->maxOn, info->fanOn})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(info->timeInSeconds, 0.0f);
  EXPECT_EQ(info->urlNew, "");
}

TEST_F(ConfigFetchTest, EveryMemberLandsInItsOwnField) {
  // Distinct values, in an order unlike the record's, plus a member the record does not know.
  AdController& controller = addConfiguredController(R"({
    "urlNew": "https://example.com/new", "fanOn": 15, "maxOn": 14, "appAdAdmob": 13, "appAdOn": 12,
    "update": 11, "audio": 10, "unyBckupInter": 9, "momobBanner": 8, "momobOnInter": 7, "unyBckup": 6,
    "odelReward": 5, "odelInter": 4, "androidGameId": 3, "showAd": 2, "timeInSeconds": 1.5, "extra": [1]})");
  const AdInfo* info = controller.GetAdInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->timeInSeconds, 1.5f);
  const std::int32_t fields[] = {info->showAd,   info->androidGameId, info->odelInter,   info->odelReward,
                                 info->unyBckup, info->momobOnInter,  info->momobBanner, info->unyBckupInter,
                                 info->audio,    info->update,        info->appAdOn,     info->appAdAdmob,
                                 info->maxOn,    info->fanOn};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(fields[i], i + 2) << "field " << i;
  EXPECT_EQ(info->urlNew, "https://example.com/new");
}

TEST_F(ConfigFetchTest, UnusableAddressesLeaveTheConfigurationAbsent) {
  for (const std::string address : {"", "not an address", "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(address);
    logs().clear();
    AdController& controller = fetchFrom(address);
    EXPECT_EQ(controller.GetAdInfo(), nullptr);
    EXPECT_TRUE(warnedAbout("ad configuration unavailable: "));
    engine().destroy(controller.gameObject());
    frames(1);
  }
  EXPECT_EQ(adSim().stats(AdNetwork::Uny).initRequests, 0);
}

TEST_F(ConfigFetchTest, FramesRunWhileTheRequestIsUnderWay) {
  AdController& controller = addAdController(server_.url("/slow"));
  int framesWithoutRecord = 0;
  ASSERT_TRUE(settle([&] {
    if (controller.GetAdInfo()) return true;
    ++framesWithoutRecord;
    return false;
  }));
  EXPECT_GE(framesWithoutRecord, 10);
  EXPECT_EQ(controller.GetAdInfo()->androidGameId, 3);
}

TEST_F(ConfigFetchTest, ReloadingTheControllersSceneKeepsTheFirstControllerAndItsRecord) {
  Settings settings = game().settings();
  settings.jsonLink = server_.url("/counted");
  engine().scenes().registerScene("AdScene", 7, [settings](Engine& e) { buildAdController(e, settings); });
  auto controllers = [&] {
    int n = 0;
    for (GameObject* o : engine().rootObjects()) n += o->name() == "AdController";
    return n;
  };

  engine().scenes().loadScene("AdScene");
  ASSERT_TRUE(settle(
      [&] { return AdController::Instance(engine()) && AdController::Instance(engine())->GetAdInfo(); }));
  AdController* first = AdController::Instance(engine()).tryGet();
  const AdInfo* record = first->GetAdInfo();
  ASSERT_TRUE(settle([&] { return logged(kUnyReady); }));

  for (int load = 0; load < 2; ++load) {
    engine().scenes().loadScene("AdScene");
    frames(3);
  }
  ASSERT_TRUE(settle([&] { return fetchDone(); }));
  frames(60);

  EXPECT_EQ(countedRequests_.load(), 1);
  EXPECT_EQ(AdController::Instance(engine()).tryGet(), first);
  EXPECT_EQ(first->GetAdInfo(), record);
  EXPECT_EQ(record->androidGameId, 77);
  EXPECT_EQ(record->maxOn, 1);
  EXPECT_EQ(controllers(), 1);
  EXPECT_EQ(adSim().stats(AdNetwork::Uny).initRequests, 1);
}

TEST_F(ConfigFetchTest, DecisionsBeforeALateFetchFollowTheAbsentRulesAndLaterOnesTheRecord) {
  AdController& controller = addAdController(server_.url("/gated"));
  prefs().setInt(keys::menuScene, 1);
  frames(30);
  ASSERT_EQ(controller.GetAdInfo(), nullptr);
  controller.ShowRewardedAd();
  controller.ShowInterstitialAd();
  frames(30);
  EXPECT_EQ(adSim().stats(AdNetwork::Uny).showRequests, 0);
  EXPECT_FALSE(prefs().hasKey(keys::getReward));

  gate_.open();
  ASSERT_TRUE(settle([&] { return controller.GetAdInfo() != nullptr; }));
  const SimAdStats& uny = adSim().stats(AdNetwork::Uny);
  ASSERT_TRUE(settle([&] { return uny.loadsFilled == 2; }));
  controller.ShowRewardedAd();
  ASSERT_TRUE(settle([&] { return uny.showsCompleted == 1; }));
  EXPECT_EQ(uny.showRequests, 1);
  EXPECT_EQ(prefs().getInt(keys::getReward), 1);
}

}  // namespace
}  // namespace lh
