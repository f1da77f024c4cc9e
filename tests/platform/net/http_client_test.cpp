// HttpClient against a real loopback server and real files: bodies, errors, limits, and never blocking.
#include "platform/net/http_client.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/settings/resolve_address.hpp"
#include "support/local_server.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

using test::pollUntilDone;

// Drives an HttpClient against a loopback server and files in a temporary folder, and checks the
// outcome kept in each request. get() returns an unfinished request and poll() moves the work on,
// so the tests poll until a request is done before they read its body, status or error. The
// fixture sets up the routes, and the slow one waits on a gate that a test opens. Two
// parameterised fixtures reuse it for body sizes and kinds of file. The last test feeds recorded
// replies back through a second client.
constexpr std::size_t kLimit = HttpClient::kMaxBodyBytes;
constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

// Fixed bodies go out whole with a Content-Length header, so a client knows the size at once.
// Chunked ones are produced piece by piece as the server asks for more, and the lambda keeps its
// count in sent between calls.
void serveBytes(httplib::Response& response, std::size_t size, bool chunked) {
  if (!chunked) {
    response.set_content(std::string(size, 'x'), "application/octet-stream");
    return;
  }
  // No Content-Length, so only the running count can stop it.
  response.set_chunked_content_provider(
      "application/octet-stream",
      [size, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
        // Pieces of 64 KiB with a shorter last one: 1048577 bytes make 16 full pieces and one of a
        // single byte.
        const std::string chunk(std::min<std::size_t>(64 * 1024, size - sent), 'x');
        // A client that aborts at the limit makes the write fail; returning false then ends the
        // reply.
        if (!sink.write(chunk.data(), chunk.size())) return false;
        sent += chunk.size();
        if (sent == size) sink.done();
        return true;
      });
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest()
      : server_([this](httplib::Server& s) {
          s.Get("/hello", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello body", "text/plain");
          });
          s.Get("/gone", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("not here", "text/plain");
          });
          s.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
          s.Get("/empty",
                [](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/plain"); });
          s.Get(R"(/bytes/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            serveBytes(r, std::stoul(q.matches[1]), false);
          });
          s.Get(R"(/chunked/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            serveBytes(r, std::stoul(q.matches[1]), true);
          });
          s.Get("/redirect", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
          s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
          // Points the client at a real, readable file, so a followed redirect would show up in
          // the body.
          s.Get("/to-file", [this](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file://" + secretFile_.string());
          });
          // Holds the reply back until the gate opens, so a test decides when it comes and needs
          // no timing.
          s.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            slowGate_.wait();
            r.set_content("finally", "text/plain");
          });
        }) {
    std::ofstream(secretFile_) << "local secret";
  }

  // The server's handler threads must not be left waiting when the server stops.
  ~HttpClientTest() override { slowGate_.open(); }

  Log log_;
  test::TempDir dir_;
  std::filesystem::path secretFile_ = dir_ / "secret.txt";
  test::Gate slowGate_;
  // Declared last so that it is destroyed first: its handlers use secretFile_ and slowGate_, which
  // must outlive it.
  test::LocalServer server_;
};

TEST_F(HttpClientTest, ReturnsTheBodyOfASuccessfulResponse) {
  HttpClient client(log_);
  auto request = client.get(server_.url("/hello"));
  ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_TRUE(request->ok());
  EXPECT_EQ(request->body(), "hello body");
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->error(), "");
}

TEST_F(HttpClientTest, AnEmptyBodyIsASuccess) {
  HttpClient client(log_);
  auto request = client.get(server_.url("/empty"));
  ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_TRUE(request->ok());
  EXPECT_EQ(request->body(), "");
}

TEST_F(HttpClientTest, AnErrorStatusFailsWithItsCodeAndNoBody) {
  HttpClient client(log_);
  auto gone = client.get(server_.url("/gone"));
  auto unrouted = client.get(server_.url("/nothing-here"));
  auto failing = client.get(server_.url("/fail"));
  // One poll moves all requests of a client, so the later ones may be done by the time their turn
  // comes.
  for (auto* request : {gone.get(), unrouted.get(), failing.get()})
    ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_FALSE(gone->ok());
  EXPECT_EQ(gone->error(), "HTTP 404");
  EXPECT_EQ(gone->status(), 404);
  // The server did send a body with its 404; it must not pass for an answer.
  EXPECT_EQ(gone->body(), "");
  EXPECT_EQ(unrouted->error(), "HTTP 404");
  EXPECT_EQ(failing->error(), "HTTP 503");
}

TEST_F(HttpClientTest, ARefusedConnectionFailsWithCurlsTextAndLogsNothing) {
  auto capture = std::make_shared<CaptureSink>();
  log_.addSink(capture);
  HttpClient client(log_);
  // The query carries a key to show that the error text does not repeat the address.
  auto request = client.get("http://127.0.0.1:" + std::to_string(test::closedPort()) + "/c?key=S3CRETKEY");
  ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_FALSE(request->ok());
  EXPECT_FALSE(request->error().empty());
  EXPECT_EQ(request->error().find("HTTP"), std::string::npos);
  EXPECT_EQ(request->error().find("S3CRETKEY"), std::string::npos);
  EXPECT_TRUE(capture->lines().empty());
}

// bytes is appended to route to form the path, such as /bytes/1048577, and ok tells if that size
// must be accepted.
struct SizeCase {
  const char* route;
  std::size_t bytes;
  bool ok;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.route << c.bytes; }

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the one in HttpClientTest.
class BodyLimitTest : public HttpClientTest, public ::testing::WithParamInterface<SizeCase> {};

// Fixed-length bodies are refused from their header; chunked ones by the running count.
TEST_P(BodyLimitTest, BodiesPastOneMebibyteAreAborted) {
  const SizeCase& c = GetParam();
  HttpClient client(log_);
  auto request = client.get(server_.url(std::string(c.route) + std::to_string(c.bytes)));
  ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_EQ(request->ok(), c.ok) << request->error();
  if (c.ok) {
    EXPECT_EQ(request->body().size(), c.bytes);
  } else {
    EXPECT_EQ(request->error(), "response too large");
    // What arrived before the limit was passed is dropped too, so no caller sees half a body.
    EXPECT_EQ(request->body(), "");
  }
}

// The limit itself is allowed and one byte more is not, for both ways of sending.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BodyLimitTest,
    ::testing::Values(SizeCase{"/bytes/", kLimit, true}, SizeCase{"/chunked/", kLimit, true},
                      SizeCase{"/bytes/", kLimit + 1, false}, SizeCase{"/chunked/", kLimit + 1, false},
                      SizeCase{"/bytes/", kTenMegabytes, false}, SizeCase{"/chunked/", kTenMegabytes, false}),
    [](const auto& caseInfo) {
      // Test names may hold only letters, digits and underscores, so the route's first letter
      // after the slash is turned into a word.
      return std::string(caseInfo.param.route[1] == 'b' ? "Fixed" : "Chunked") +
             std::to_string(caseInfo.param.bytes);
    });

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToWebAddressesAndOnlySoFar) {
  HttpClient client(log_);
  auto followed = client.get(server_.url("/redirect"));
  auto loop = client.get(server_.url("/loop"));
  auto toFile = client.get(server_.url("/to-file"));
  for (auto* request : {followed.get(), loop.get(), toFile.get()})
    ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_TRUE(followed->ok());
  EXPECT_EQ(followed->body(), "hello body");
  EXPECT_FALSE(loop->ok());
  // Five hops are followed; /loop leads to itself, so the sixth ends it.
  EXPECT_EQ(loop->error(), "more than 5 redirects");
  // A server must not be able to make the game read local files.
  EXPECT_FALSE(toFile->ok());
  EXPECT_EQ(toFile->error(), "redirect refused: only http and https are followed, not file:");
  EXPECT_EQ(toFile->body().find("local secret"), std::string::npos);
}

enum class FileKind { Regular, Absent, Folder, Fifo, CharDevice };

struct FileCase {
  const char* name;
  FileKind kind;
  std::size_t bytes;    // size of a regular file
  const char* problem;  // after "cannot read <path>: "; empty when the file must be read
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FileAddressTest : public HttpClientTest, public ::testing::WithParamInterface<FileCase> {};

// Answered at the next poll in every case: a FIFO without a writer must not hold up the frame.
TEST_P(FileAddressTest, ReadsRegularFilesAndRefusesEverythingElse) {
  const FileCase& c = GetParam();
  // The space and the # have to be escaped in the address: a bare # would end the path and the
  // wrong file would be looked up.
  const auto folder = dir_ / "my config #1";
  std::filesystem::create_directories(folder);
  std::filesystem::path path = folder / "adconfig.json";
  switch (c.kind) {
    case FileKind::Regular:
      std::ofstream(path, std::ios::binary) << std::string(c.bytes, 'x');
      break;
    case FileKind::Absent:
      break;
    case FileKind::Folder:
      std::filesystem::create_directory(path);
      break;
    case FileKind::Fifo:
      // Readable by its owner, so a refusal can only come from the kind of file.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case FileKind::CharDevice:
      // Reads as empty, so without a check of its kind it would pass for an empty file.
      path = "/dev/null";
      break;
  }
  HttpClient client(log_);
  // resolveAddress() turns the bare file name into an absolute address in its folder, as a
  // relative one would be refused.
  auto request = client.get(resolveAddress("file:" + path.filename().string(), path.parent_path()));
  EXPECT_FALSE(request->isDone());
  client.poll();
  ASSERT_TRUE(request->isDone());
  if (*c.problem == '\0') {
    EXPECT_TRUE(request->ok()) << request->error();
    EXPECT_EQ(request->body(), std::string(c.bytes, 'x'));
  } else {
    EXPECT_EQ(request->error(), "cannot read " + path.string() + ": " + c.problem);
    EXPECT_EQ(request->body(), "");
  }
}

// An empty file is a success like an empty web body, and the size limit is the same: 1048576 bytes
// pass, 1048577 do not.
INSTANTIATE_TEST_SUITE_P(
    Files, FileAddressTest,
    ::testing::Values(FileCase{"Regular", FileKind::Regular, 12, ""},
                      FileCase{"Empty", FileKind::Regular, 0, ""},
                      FileCase{"AtTheLimit", FileKind::Regular, kLimit, ""},
                      FileCase{"PastTheLimit", FileKind::Regular, kLimit + 1, "larger than 1048576 bytes"},
                      FileCase{"Absent", FileKind::Absent, 0, "no such file"},
                      FileCase{"Folder", FileKind::Folder, 0, "a folder, not a file"},
                      FileCase{"Fifo", FileKind::Fifo, 0, "not a regular file"},
                      FileCase{"CharDevice", FileKind::CharDevice, 0, "not a regular file"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Bad addresses are reported like any other failure: later, through poll, never inside get().
TEST_F(HttpClientTest, RefusedAndMalformedAddressesFailInALaterPoll) {
  HttpClient client(log_);
  // Other schemes point at the live server, so only the refusal can make them fail at once.
  const std::string hostPort = server_.url("").substr(std::string("http://").size());
  for (const std::string& url :
       {"ftp://" + hostPort + "/x", "gopher://" + hostPort + "/x", "dict://" + hostPort + "/x",
        std::string(""), std::string("not an address"), std::string("http://"),
        // Files are read only from this machine and by absolute path.
        std::string("file://example.com/etc/hosts"), std::string("file:relative.json")}) {
    SCOPED_TRACE(url);
    auto request = client.get(url);
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(pollUntilDone(client, *request));
    EXPECT_FALSE(request->ok());
    EXPECT_FALSE(request->error().empty());
  }
}

TEST_F(HttpClientTest, PollDoesNotWaitForASlowServer) {
  HttpClient client(log_);
  auto slow = client.get(server_.url("/slow"));
  auto quick = client.get(server_.url("/hello"));
  ASSERT_TRUE(pollUntilDone(client, *quick));
  // Gives the held request five more chances to finish. A poll that waited for its reply would
  // hang here, as the gate opens only further down.
  for (int i = 0; i < 5; ++i) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(slow->isDone());
  EXPECT_EQ(client.inFlight(), 1u);

  slowGate_.open();
  ASSERT_TRUE(pollUntilDone(client, *slow));
  EXPECT_EQ(slow->body(), "finally");
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsUnfinishedRequests) {
  std::shared_ptr<HttpRequest> slow;
  std::shared_ptr<HttpRequest> neverPolled;
  {
    HttpClient client(log_);
    slow = client.get(server_.url("/slow"));
    // Lets the transfer begin, so one request is cancelled under way and the other before its
    // first poll.
    client.poll();
    neverPolled = client.get("");
  }
  for (auto* request : {slow.get(), neverPolled.get()}) {
    EXPECT_TRUE(request->isDone());
    // The empty address would have failed in a poll with its own error; being cancelled comes
    // first.
    EXPECT_EQ(request->error(), "cancelled");
  }
}

// A replay is exact only if each served reply finishes at the poll its recorded request did.
TEST_F(HttpClientTest, RecordedExchangesServedBackFinishAtTheSamePollWithTheSameAnswer) {
  std::vector<HttpExchange> seen;
  std::vector<std::uint64_t> finishedAt;
  {
    HttpClient client(log_);
    client.setObserver([&](const HttpExchange& e) { seen.push_back(e); });
    auto hello = client.get(server_.url("/hello"));
    auto missing = client.get(server_.url("/gone"));
    ASSERT_TRUE(pollUntilDone(client, *hello));
    ASSERT_TRUE(pollUntilDone(client, *missing));
  }
  ASSERT_EQ(seen.size(), 2u);
  // Requests may finish in any order; sorting by request number puts hello first, as it was asked
  // for first.
  std::sort(seen.begin(), seen.end(),
            [](const HttpExchange& a, const HttpExchange& b) { return a.request < b.request; });
  EXPECT_EQ(seen[0].body, "hello body");
  EXPECT_EQ(seen[1].error, "HTTP 404");

  HttpClient replay(log_);
  // Replies are matched by request number and not by address, so the addresses below can differ
  // from the recorded ones. The third request has no reply on record.
  replay.serveRecorded({{seen[0].request, seen[0]}, {seen[1].request, seen[1]}});
  std::vector<std::shared_ptr<HttpRequest>> requests{
      replay.get("http://127.0.0.1:1/a"), replay.get("file:/b"), replay.get("http://127.0.0.1:1/c")};
  std::vector<std::uint64_t> polls(3, 0);
  // Counts from 1 so that 0 in polls can mean not finished yet. As in the recording, all requests
  // are made before the first poll, so the counts can be compared.
  for (std::uint64_t poll = 1; poll <= std::max(seen[0].polls, seen[1].polls) + 1; ++poll) {
    replay.poll();
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (requests[i]->isDone() && polls[i] == 0) polls[i] = poll;
  }
  EXPECT_EQ(polls[0], seen[0].polls);
  EXPECT_EQ(polls[1], seen[1].polls);
  EXPECT_EQ(requests[0]->body(), "hello body");
  EXPECT_EQ(requests[0]->status(), seen[0].status);
  EXPECT_EQ(requests[1]->error(), "HTTP 404");
  EXPECT_EQ(polls[2], 1u);
  EXPECT_EQ(requests[2]->error(), "no recorded reply");
}

}  // namespace
}  // namespace lh
