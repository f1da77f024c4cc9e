// Argument forms: each reads one word and names what is wrong with a word that does not fit.
#include "app/scenario/scenario_args.hpp"

#include <charconv>
#include <iomanip>
#include <sstream>

#include "platform/base/decimal_text.hpp"

namespace lh {
namespace {

// The order matters: choiceOf hands back the index as the choice, so "<=" gives 3.
const std::vector<std::string> kOps{"==", "!=", "<", "<=", ">", ">="};

std::string quoted(const std::string& word) { return "\"" + word + "\""; }

std::string numberText(double value) {
  std::ostringstream out;
  // Fifteen significant digits let limits read as they were written: 0.1 prints as 0.1 and 60 as
  // 60.
  out << std::setprecision(15) << value;
  return out.str();
}

// An argument that is one of `words`, choice the index. `named`: the usage is a name such as OP
// rather than the words themselves.
ArgForm choiceOf(std::string usage, std::vector<std::string> words, bool named) {
  // Built before the usage is moved away on the next line. With the usage OP and the operators it
  // reads "OP must be ==, !=, <, <=, > or >=".
  const std::string rule = (named ? usage + " must be " : "expected ") + listOfWords(words, ", ");
  return {std::move(usage), [words, rule](const std::string& word, ScenarioArg& out) -> std::string {
            for (std::size_t i = 0; i < words.size(); ++i) {
              // The match is exact, case included. A word that fits none leaves the choice
              // untouched.
              if (words[i] == word) {
                out.choice = static_cast<int>(i);
                return "";
              }
            }
            return rule + ", found " + quoted(word);
          }};
}

}  // namespace

std::string listOfWords(const std::vector<std::string>& words, const char* between) {
  std::string all;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The last word is joined with "or" instead of the separator: three words give "a, b or c",
    // one gives itself, none gives an empty text.
    if (i > 0) all += i + 1 == words.size() ? " or " : between;
    all += words[i];
  }
  return all;
}

// Compares exactly, with no tolerance, so a computed fraction may fail Equal by its last digit.
bool compare(double a, CompareOp op, double b) {
  switch (op) {
    case CompareOp::Equal:
      return a == b;
    case CompareOp::NotEqual:
      return a != b;
    case CompareOp::Less:
      return a < b;
    case CompareOp::LessOrEqual:
      return a <= b;
    case CompareOp::Greater:
      return a > b;
    case CompareOp::GreaterOrEqual:
      return a >= b;
  }
  // Reached only when op holds a number that is none of the named operators.
  return false;
}

namespace arg {

ArgForm path(std::string usage) {
  return {
      usage, [usage](const std::string& word, ScenarioArg&) -> std::string {
        // The empty test must come first, since front() and back() need at least one character.
        // "a/b" passes; "/a", "a/" and "a//b" do not. Whether anything exists at the path is not
        // looked at.
        if (word.empty() || word.front() == '/' || word.back() == '/' || word.find("//") != std::string::npos)
          return usage + " must be names with '/' between them, none empty, found " + quoted(word);
        return "";
      }};
}

ArgForm key(std::string usage) {
  return {usage, [usage](const std::string& word, ScenarioArg&) -> std::string {
            return word.empty() ? usage + " must not be empty" : "";
          }};
}

ArgForm text(std::string usage) {
  // Accepts every word, the empty one included, and stores nothing in the argument.
  return {std::move(usage), [](const std::string&, ScenarioArg&) { return std::string(); }};
}

ArgForm int32(std::string usage) {
  return {usage, [usage](const std::string& word, ScenarioArg& out) -> std::string {
            std::int32_t value = 0;
            const char* end = word.data() + word.size();
            auto [stop, ec] = std::from_chars(word.data(), end, value);
            // The error code catches words that are no number or are out of range, such as
            // 2147483648; the end check catches leftovers, as in "12x". from_chars takes no
            // leading plus sign or space.
            if (ec != std::errc() || stop != end)
              return usage + " must be a 32-bit integer, found " + quoted(word);
            out.number = value;
            return "";
          }};
}

ArgForm number(std::string usage, double min, double max) {
  return {usage, [usage, min, max](const std::string& word, ScenarioArg& out) -> std::string {
            double value = 0;
            // Both limits are allowed themselves: from 0 to 60, 60 passes and 60.5 does not.
            if (!readDecimal(word, value) || value < min || value > max)
              return usage + " must be a number from " + numberText(min) + " to " + numberText(max) +
                     ", found " + quoted(word);
            out.number = value;
            return "";
          }};
}

ArgForm count(std::string usage, std::int64_t max) {
  return {usage, [usage, max](const std::string& word, ScenarioArg& out) -> std::string {
            std::int64_t value = 0;
            const char* end = word.data() + word.size();
            auto [stop, ec] = std::from_chars(word.data(), end, value);
            // The type is signed, so "-5" reads without error and has to be refused by its value.
            if (ec != std::errc() || stop != end || value < 0 || value > max)
              return usage + " must be a whole number from 0 to " + std::to_string(max) + ", found " +
                     quoted(word);
            // A double holds whole numbers exactly up to 2^53; a larger max could let a count be
            // rounded here.
            out.number = static_cast<double>(value);
            return "";
          }};
}

ArgForm op(std::string usage) { return choiceOf(std::move(usage), kOps, true); }

ArgForm literal(std::string word) { return choiceOf(word, {word}, false); }

ArgForm oneOf(std::vector<std::string> words) {
  std::string usage;
  // The usage is joined before the words are moved on, as in "a|b|c". The order given is the order
  // of the choice, which networkOf and kindOf use as an index.
  for (const std::string& word : words) usage += (usage.empty() ? "" : "|") + word;
  return choiceOf(std::move(usage), std::move(words), false);
}

}  // namespace arg
}  // namespace lh
