// The debug log and its two sinks.
#include "platform/engine/log.hpp"

#include <algorithm>
#include <cstdio>

namespace lh {

// Builds one LogLine from a level and its text and passes it to the sinks in the order they were
// added. Log holds its mutex for the whole round, so a sink must not log to the same Log from its
// write. CaptureSink has a mutex of its own because its readers do not go through Log.
std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void StderrSink::write(const LogLine& line) {
  if (line.level < minimum_) return;
  std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(logLevelName(line.level).size()),
               logLevelName(line.level).data(), line.text.c_str());
}

void CaptureSink::write(const LogLine& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<LogLine> CaptureSink::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<LogLine> CaptureSink::takeSinceMark() {
  std::lock_guard lock(mutex_);
  std::vector<LogLine> out(lines_.begin() + static_cast<std::ptrdiff_t>(mark_), lines_.end());
  mark_ = lines_.size();
  return out;
}

bool CaptureSink::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

void CaptureSink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  // A mark left beyond the emptied list would make the next takeSinceMark start past its end.
  mark_ = 0;
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  std::erase(sinks_, sink);
}

void Log::write(LogLevel level, std::string text) {
  LogLine line{level, std::move(text)};
  std::lock_guard lock(mutex_);
  for (auto& sink : sinks_) sink->write(line);
}

}  // namespace lh
