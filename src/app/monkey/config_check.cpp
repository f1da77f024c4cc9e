// Reading the simulation's ad configuration up front: a report without it would count nothing of uny.
#include "app/monkey/config_check.hpp"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "ads/ad_info.hpp"
#include "platform/engine/log.hpp"
#include "platform/net/http_client.hpp"

namespace lh {

void checkAdConfiguration(const std::string& link, const std::string& name) {
  // The sessions log what the document holds; the check only needs to know whether it can be used.
  Log quiet;
  HttpClient http(quiet);
  const auto request = http.get(link);
  // The client's own time limit bounds an http fetch; a file is answered at the first poll.
  while (!request->isDone()) {
    http.poll();
    if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::string problem = "ad configuration " + name + " cannot be used: ";
  if (!request->ok()) throw std::runtime_error(problem + request->error());
  const auto read = AdInfo::reader().read(request->body(), quiet);
  if (read.outcome == JsonReadOutcome::Failed) throw std::runtime_error(problem + read.error);
  if (read.outcome == JsonReadOutcome::NoRecord) throw std::runtime_error(problem + "the document is empty");
}

}  // namespace lh
