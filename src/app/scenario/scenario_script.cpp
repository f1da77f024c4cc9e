// Scenario checking: words split on blanks, "..." holds blanks and \" and \\ escapes; each line is
// matched against the command table and every argument read by its form before anything runs.
#include "app/scenario/scenario_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace lh {
namespace {

constexpr std::size_t kMaxScriptBytes = 1 << 20;
// A file that is not a script at all should not bury the console.
constexpr std::size_t kMaxReportedLines = 100;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of `line`; `error` says what is wrong when it cannot be split.
std::vector<std::string> splitWords(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) c = line[i++];
        word += c;
      }
      if (!closed) {
        error = "unterminated quoted text";
        return {};
      }
    } else {
      while (i < line.size() && !isBlank(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<std::string> nameWords(const std::string& name) {
  std::string ignored;
  return splitWords(name, ignored);
}

// Finds the row for `words` and reads its arguments into `c`; returns what is wrong, or "".
std::string match(const std::vector<std::string>& words, const ScenarioCommandTable& table,
                  ScenarioCommand& c) {
  // Rows whose name leads the line; where names nest, the longest ones.
  std::vector<const ScenarioCommandDef*> rows;
  std::size_t named = 0;
  std::vector<std::string> followers;  // second words of names that start with the line's first word
  for (const ScenarioCommandDef& def : table) {
    const auto name = nameWords(def.name);
    if (name.front() == words.front() && name.size() > 1 &&
        std::find(followers.begin(), followers.end(), name[1]) == followers.end())
      followers.push_back(name[1]);
    if (name.size() > words.size() || !std::equal(name.begin(), name.end(), words.begin())) continue;
    if (name.size() > named) rows.clear();
    named = std::max(named, name.size());
    if (name.size() == named) rows.push_back(&def);
  }
  if (rows.empty()) {
    if (followers.empty()) return "unknown command \"" + words.front() + "\"";
    return words.front() + " must be followed by " + listOfWords(followers) + ", found " +
           (words.size() > 1 ? "\"" + words[1] + "\"" : "nothing");
  }

  const std::size_t given = words.size() - named;
  std::string closest;
  std::size_t closestReached = 0;
  bool countFits = false;
  for (const ScenarioCommandDef* row : rows) {
    if (row->arguments.size() != given) continue;
    ScenarioArgs args(given);
    std::size_t reached = 0;
    std::string error;
    for (; reached < given; ++reached) {
      args[reached].word = words[named + reached];
      error = row->arguments[reached].read(args[reached].word, args[reached]);
      if (!error.empty()) break;
    }
    if (error.empty()) {
      c.def = row;
      c.args = std::move(args);
      return "";
    }
    if (!countFits || reached > closestReached) closest = error;
    closestReached = std::max(closestReached, reached);
    countFits = true;
  }
  if (countFits) return closest;
  std::vector<std::string> usages;
  for (const ScenarioCommandDef* row : rows) usages.push_back(row->usage());
  return "wrong number of words, expected " + listOfWords(usages, " or ");
}

std::string trimmed(const std::string& line) {
  const auto from = line.find_first_not_of(" \t\r");
  if (from == std::string::npos) return "";
  return line.substr(from, line.find_last_not_of(" \t\r") - from + 1);
}

}  // namespace

std::vector<ScenarioCommand> parseScenario(const std::string& text, const ScenarioCommandTable& table) {
  std::vector<ScenarioCommand> commands;
  std::vector<std::string> problems;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string error;
    const auto words = splitWords(line, error);
    if (words.empty() && error.empty()) continue;
    ScenarioCommand c{number, trimmed(line), nullptr, {}};
    if (error.empty()) error = match(words, table, c);
    if (error.empty()) {
      commands.push_back(std::move(c));
    } else {
      problems.push_back("line " + std::to_string(number) + ": " + error + ": " + c.source);
    }
  }
  if (problems.empty()) return commands;
  std::string report;
  for (std::size_t i = 0; i < problems.size() && i < kMaxReportedLines; ++i)
    report += (i == 0 ? "" : "\n") + problems[i];
  if (problems.size() > kMaxReportedLines)
    report += "\n... and " + std::to_string(problems.size() - kMaxReportedLines) + " more bad lines";
  throw ScenarioError(report);
}

std::vector<ScenarioCommand> loadScenario(const std::filesystem::path& file) {
  const std::string name = "scenario " + file.string();
  // Non-blocking, so that a FIFO in the script's place is refused rather than waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw ScenarioError(name + ": cannot be read: " + std::strerror(errno));
  struct stat info {};
  std::string text;
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  bool readFailed = false;
  if (regular && static_cast<std::size_t>(info.st_size) <= kMaxScriptBytes) {
    char buffer[8192];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMaxScriptBytes)
      text.append(buffer, static_cast<std::size_t>(got));
    readFailed = got < 0;
  }
  ::close(fd);
  if (!regular) throw ScenarioError(name + ": not a regular file");
  if (readFailed) throw ScenarioError(name + ": cannot be read");
  if (static_cast<std::size_t>(info.st_size) > kMaxScriptBytes || text.size() > kMaxScriptBytes)
    throw ScenarioError(name + ": larger than 1 MiB");
  try {
    return parseScenario(text);
  } catch (const ScenarioError& e) {
    throw ScenarioError(name + ":\n" + e.what());
  }
}

}  // namespace lh
