// Parsing JSON from outside the program: a nesting limit checked before any value is built, and errors
// that say what is wrong and where without quoting the text (which may hold keys).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lh {

/// Deepest nesting of arrays and objects taken from outside input; a top-level object is level 1.
/// Copying, comparing or printing a value recurses once per level, so the limit guards the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

struct JsonParseResult {
  nlohmann::json value = nlohmann::json::value_t::discarded;  ///< discarded when `error` is set
  /// Empty on success, else what is wrong: "not valid JSON at byte 15: invalid literal",
  /// "number out of range at byte 18", "nested deeper than 64 levels".
  std::string error;
};

namespace json_detail {

/// What a parser's error means, without the text it read (which may be a secret): "number out of range
/// at byte 18", "not valid JSON at byte 15: invalid literal".
inline std::string jsonErrorText(std::size_t position, const nlohmann::json::exception& ex) {
  const std::string at = " at byte " + std::to_string(position);
  // 406: a number beyond a double's range, such as 1e400.
  if (ex.id == 406) return "number out of range" + at;
  // The library's message is "...: syntax error while parsing value - <reason>; last read: '<text>'".
  const std::string message = ex.what();
  std::string reason;
  if (const auto dash = message.find(" - "); dash != std::string::npos) {
    reason = message.substr(dash + 3, message.find("; last read:", dash) - dash - 3);
  }
  return "not valid JSON" + at + (reason.empty() ? "" : ": " + reason);
}

// A first pass that builds nothing: counts the nesting and keeps the parser's verdict.
class JsonShapeCheck final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string error;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& ex) override {
    error = jsonErrorText(position, ex);
    return false;
  }

 private:
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }

  std::size_t depth_ = 0;
};

}  // namespace json_detail

/// Parses one JSON document. Never throws for bad text; the error names the position, never the text.
inline JsonParseResult parseJsonDocument(std::string_view text) {
  JsonParseResult result;
  json_detail::JsonShapeCheck check;
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &check)) {
    result.error = check.error.empty() ? "not valid JSON" : check.error;
    return result;
  }
  // The checked text parses; the library's tree builder keeps its own stack, so the depth is safe here.
  result.value = nlohmann::json::parse(text, nullptr, false);
  if (result.value.is_discarded()) result.error = "not valid JSON";
  return result;
}

}  // namespace lh
