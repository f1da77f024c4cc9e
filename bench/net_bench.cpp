// Per-frame costs of the network layer: polling while a request waits for an answer or stalls mid-body,
// and reading the configuration record.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>

#include "platform/net/http_client.hpp"
#include "platform/net/json_record_reader.hpp"

namespace {

// A loopback socket listening on a free port; -1 and port 0 when that fails.
struct Listener {
  int fd = -1;
  int port = 0;

  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 4) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      if (fd >= 0) ::close(fd);
      fd = -1;
      return;
    }
    port = ntohs(address.sin_port);
  }
  ~Listener() {
    if (fd >= 0) ::close(fd);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/adconfig.json"; }
};

// A frame's poll while the configuration request waits on a server that has not answered yet.
void BM_PollWithARequestWaiting(benchmark::State& state) {
  // Listens but never accepts: the connection sits in the backlog and no reply ever comes.
  Listener listener;
  if (listener.fd < 0) {
    state.SkipWithError("cannot listen on a loopback port");
    return;
  }
  lh::Log log;
  lh::HttpClient client(log);
  auto request = client.get(listener.url());
  for (auto _ : state) {
    client.poll();
    benchmark::DoNotOptimize(request->isDone());
  }
}
BENCHMARK(BM_PollWithARequestWaiting);

// A frame's poll while the server has sent a tenth of the announced body and then nothing more.
void BM_PollWithATransferStalledMidBody(benchmark::State& state) {
  Listener listener;
  if (listener.fd < 0) {
    state.SkipWithError("cannot listen on a loopback port");
    return;
  }
  std::promise<void> finished;
  std::thread server([&listener, stop = finished.get_future()] {
    const int connection = ::accept(listener.fd, nullptr, nullptr);
    if (connection < 0) return;
    char request[4096];
    [[maybe_unused]] const ssize_t got = ::read(connection, request, sizeof request);
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n";
    const std::string part = head + std::string(100, ' ');
    [[maybe_unused]] const ssize_t sent = ::write(connection, part.data(), part.size());
    stop.wait();
    ::close(connection);
  });
  {
    lh::Log log;
    lh::HttpClient client(log);
    auto request = client.get(listener.url());
    // Until the part has arrived, so every measured poll finds a transfer with nothing new to read.
    for (int i = 0; i < 200; ++i) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
      client.poll();
      benchmark::DoNotOptimize(request->isDone());
    }
    finished.set_value();
  }
  server.join();
}
BENCHMARK(BM_PollWithATransferStalledMidBody);

struct Record {
  float timeInSeconds = 0.0f;
  std::int32_t showAd = 0, androidGameId = 0, odelInter = 0, odelReward = 0, unyBckup = 0, momobOnInter = 0,
               momobBanner = 0, unyBckupInter = 0, audio = 0, update = 0, appAdOn = 0, appAdAdmob = 0,
               maxOn = 0, fanOn = 0;
  std::string urlNew;
};

void BM_ReadConfigurationRecord(benchmark::State& state) {
  lh::JsonRecordReader<Record> reader("config");
  reader.number("timeInSeconds", &Record::timeInSeconds);
  for (auto [name, field] : {std::pair{"showAd", &Record::showAd},
                             {"androidGameId", &Record::androidGameId},
                             {"odelInter", &Record::odelInter},
                             {"odelReward", &Record::odelReward},
                             {"unyBckup", &Record::unyBckup},
                             {"momobOnInter", &Record::momobOnInter},
                             {"momobBanner", &Record::momobBanner},
                             {"unyBckupInter", &Record::unyBckupInter},
                             {"audio", &Record::audio},
                             {"update", &Record::update},
                             {"appAdOn", &Record::appAdOn},
                             {"appAdAdmob", &Record::appAdAdmob},
                             {"maxOn", &Record::maxOn},
                             {"fanOn", &Record::fanOn}})
    reader.integer(name, field);
  reader.text("urlNew", &Record::urlNew);
  const std::string body =
      R"({"timeInSeconds":0,"showAd":1,"androidGameId":1234567,"odelInter":0,"odelReward":0,"unyBckup":1,)"
      R"("momobOnInter":0,"momobBanner":0,"unyBckupInter":1,"audio":0,"update":0,"appAdOn":0,"appAdAdmob":0,)"
      R"("maxOn":0,"fanOn":0,"urlNew":"https://example.com/longhaul/update"})";
  lh::Log log;
  for (auto _ : state) benchmark::DoNotOptimize(reader.read(body, log));
}
BENCHMARK(BM_ReadConfigurationRecord);

}  // namespace
