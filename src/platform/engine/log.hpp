// The debug log: plain lines with a level, fanned out to sinks (stderr, a capture for tests).
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(const LogLine& line) = 0;
};

/// Writes "[level] text" to stderr, one line per event.
class StderrSink : public LogSink {
 public:
  explicit StderrSink(LogLevel minimum = LogLevel::Debug) : minimum_(minimum) {}
  void write(const LogLine& line) override;

 private:
  LogLevel minimum_;
};

/// Keeps every line in memory; tests and scenario scripts read it back.
class CaptureSink : public LogSink {
 public:
  void write(const LogLine& line) override;
  std::vector<LogLine> lines() const;
  /// Lines written since the mark was last moved; moves the mark to the end.
  std::vector<LogLine> takeSinceMark();
  bool contains(std::string_view text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  std::size_t mark_ = 0;
};

/// Thread-safe; lines from any thread keep their order per sink.
class Log {
 public:
  void addSink(std::shared_ptr<LogSink> sink);
  void removeSink(const std::shared_ptr<LogSink>& sink);

  void write(LogLevel level, std::string text);
  void debug(std::string text) { write(LogLevel::Debug, std::move(text)); }
  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace lh
