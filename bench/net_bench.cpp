// Per-frame costs of the network layer: polling with a request waiting, reading the configuration record.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/net/http_client.hpp"
#include "platform/net/json_record_reader.hpp"

namespace {

// A frame's poll while the configuration request waits on a server that has not answered yet.
void BM_PollWithARequestWaiting(benchmark::State& state) {
  // Listens but never accepts: the connection sits in the backlog and no reply ever comes.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    state.SkipWithError("cannot listen on a loopback port");
    return;
  }
  lh::Log log;
  {
    lh::HttpClient client(log);
    auto request =
        client.get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/adconfig.json");
    for (auto _ : state) {
      client.poll();
      benchmark::DoNotOptimize(request->isDone());
    }
  }
  ::close(listener);
}
BENCHMARK(BM_PollWithARequestWaiting);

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
