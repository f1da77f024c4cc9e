// The shipped settings point at the shipped configuration, and file addresses survive odd folder names.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/net/http_client.hpp"
#include "platform/net/json_record_reader.hpp"
#include "platform/settings/resolve_address.hpp"
#include "platform/settings/settings.hpp"
#include "support/local_server.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Follows the path a starting program takes: load the settings from the default assets folder,
// fetch the address they hold, and read the body into a record. A second test fetches a file
// through resolveAddress from an oddly named folder. Both use this helper, which polls the client
// until the request is done, so callers can look at ok, error and body at once.
std::shared_ptr<HttpRequest> fetch(HttpClient& client, const std::string& url) {
  auto request = client.get(url);
  test::pollUntilDone(client, *request);
  return request;
}

struct Switches {
  std::int32_t showAd = 0;
  std::int32_t androidGameId = 0;
  std::int32_t unyBckup = 0;
  std::string urlNew;
};

TEST(ShippedConfig, TheDefaultJsonLinkFetchesARecordThatTurnsTheSimulatedUnyNetworkOn) {
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);
  const Settings settings = loadSettings(defaultAssetsDir() / "settings.json");
  HttpClient client(log);
  auto request = fetch(client, settings.jsonLink);
  ASSERT_TRUE(request->ok()) << request->error();

  JsonRecordReader<Switches> reader("config");
  reader.integer("showAd", &Switches::showAd)
      .integer("androidGameId", &Switches::androidGameId)
      .integer("unyBckup", &Switches::unyBckup)
      .text("urlNew", &Switches::urlNew);
  const auto result = reader.read(request->body(), log);
  ASSERT_EQ(result.outcome, JsonReadOutcome::Record);
  EXPECT_EQ(result.record.showAd, 1);
  EXPECT_EQ(result.record.androidGameId, 1234567);
  EXPECT_EQ(result.record.unyBckup, 1);
  EXPECT_FALSE(result.record.urlNew.empty());
  // Client and reader share this log, so a warning from either one fails the test.
  EXPECT_TRUE(capture->lines().empty());
}

TEST(ShippedConfig, AResolvedFileAddressReadsFromAFolderWithSpacesAndHashes) {
  test::TempDir dir;
  // Unescaped in an address, '#' would start a fragment and '%' an escape sequence, so the path
  // would be cut short or misread.
  const auto folder = dir / "my assets #1 100%";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // fetch.
  std::ofstream(folder / "adconfig.json") << R"({"showAd":1})";
  Log log;
  HttpClient client(log);
  auto request = fetch(client, resolveAddress("file:adconfig.json", folder));
  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->body(), R"({"showAd":1})");
}

}  // namespace
}  // namespace lh
