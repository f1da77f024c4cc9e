// The forms a scenario command's arguments take, each a reusable check that reads one word.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace lh {

/// One argument of a checked line: the word as written and what its form read from it.
struct ScenarioArg {
  std::string word;   ///< the word; a "quoted text" without its quotes
  double number = 0;  ///< numbers, counts and 32-bit integers
  int choice = -1;    ///< which of a form's words it is (oneOf, op)

  std::int32_t int32() const { return static_cast<std::int32_t>(number); }
  std::int64_t count() const { return static_cast<std::int64_t>(number); }
};
using ScenarioArgs = std::vector<ScenarioArg>;

/// How one argument reads in a usage line ("PATH", "KEY", "N") and the check that reads a word.
struct ArgForm {
  std::string usage;
  /// Fills `out` from `word`; returns what is wrong with the word, or "" when it fits.
  std::function<std::string(const std::string& word, ScenarioArg& out)> read;
};

/// "a, b or c" (with `between` as ", "): how messages list the words a form accepts.
std::string listOfWords(const std::vector<std::string>& words, const char* between = ", ");

/// Comparison operators, in the order op() lists them: == != < <= > >=.
enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
bool compare(double a, CompareOp op, double b);

namespace arg {

/// Names of objects from a scene root, '/' between them, none empty: Canvas/MenuDialog/PlayButton.
ArgForm path(std::string usage = "PATH");
/// A stored-settings key: any text but the empty one.
ArgForm key(std::string usage = "KEY");
/// Any word or "quoted text", the empty one included.
ArgForm text(std::string usage = "\"TEXT\"");
/// A 32-bit signed integer, as a stored setting holds.
ArgForm int32(std::string usage = "VALUE");
/// A decimal number from `min` to `max`.
ArgForm number(std::string usage, double min, double max);
/// A whole number from 0 to `max`.
ArgForm count(std::string usage, std::int64_t max);
/// One of == != < <= > >=; `choice` is the CompareOp.
ArgForm op(std::string usage = "OP");
/// Exactly `word`.
ArgForm literal(std::string word);
/// One of `words`; `choice` is its index. The usage line shows them as a|b|c.
ArgForm oneOf(std::vector<std::string> words);

}  // namespace arg
}  // namespace lh
