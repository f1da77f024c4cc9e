// Scenario parsing: words split on blanks, "..." holds blanks and \" and \\ escapes.
#include "app/scenario_script.hpp"

#include <fstream>
#include <map>
#include <sstream>

namespace lh {
namespace {

// Turns script text into commands: loadScenario reads the file in one go, and parseScenario takes
// it line by line through splitWords and then checkShape. The first bad line throws, so a caller
// gets the full list or none of it.
std::vector<std::string> splitWords(const std::string& line, int number) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word starts, so a#b stays one word.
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
        // The character after a backslash is taken as it is, so \" does not end the text.
        if (c == '\\' && i < line.size()) c = line[i++];
        word += c;
      }
      if (!closed) throw ScenarioError("line " + std::to_string(number) + ": unterminated quoted text");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Accepted word counts per command, the command word included.
void checkShape(const ScenarioCommand& c) {
  // expect has a range because its forms differ in length; which count suits which form is left to
  // the runner.
  static const std::map<std::string, std::pair<std::size_t, std::size_t>> shapes = {
      {"frames", {2, 2}}, {"wait", {2, 2}}, {"press", {2, 2}},  {"set", {3, 3}},  {"delete", {2, 2}},
      {"ad", {4, 4}},     {"app", {2, 2}},  {"expect", {3, 5}}, {"dump", {2, 2}},
  };
  const std::string& name = c.words.front();
  auto it = shapes.find(name);
  auto fail = [&](const std::string& why) {
    throw ScenarioError("line " + std::to_string(c.line) + ": " + why + ": " + c.source);
  };
  // fail throws, so the next line never dereferences the end iterator.
  if (it == shapes.end()) fail("unknown command \"" + name + "\"");
  if (c.words.size() < it->second.first || c.words.size() > it->second.second) fail("wrong number of words");
}

}  // namespace

std::vector<ScenarioCommand> parseScenario(const std::string& text) {
  std::vector<ScenarioCommand> commands;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    ScenarioCommand c{number, line, splitWords(line, number)};
    // Blank and comment lines give no command but have been counted, which keeps reported numbers
    // true to the file.
    if (c.words.empty()) continue;
    checkShape(c);
    commands.push_back(std::move(c));
  }
  return commands;
}

std::vector<ScenarioCommand> loadScenario(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ScenarioError("cannot read scenario " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parseScenario(text.str());
}

}  // namespace lh
