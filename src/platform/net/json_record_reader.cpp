// The JSON side of JsonRecordReader: parsing and per-member type checks, kept out of the template.
#include "platform/net/json_record_reader.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/json_parse.hpp"

namespace lh::json_detail {
namespace {

const char* kindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Integer:
      return "a 32-bit integer";
    case MemberKind::Number:
      return "a 32-bit float";
    case MemberKind::Text:
      return "a string";
  }
  return "of a known kind";
}

// Returns an empty value when the member does not fit `kind`; readMembers() recognises that as
// std::monostate and warns. Numbers are range-checked before each cast, never wrapped or clamped.
MemberValue convert(const nlohmann::json& member, MemberKind kind) {
  switch (kind) {
    case MemberKind::Integer:
      // Must come before is_number_integer(), which is also true for unsigned numbers:
      // 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the range
      // check.
      if (member.is_number_unsigned()) {
        const auto value = member.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
          return static_cast<std::int32_t>(value);
      } else if (member.is_number_integer()) {
        const auto value = member.get<std::int64_t>();
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
          return static_cast<std::int32_t>(value);
      } else if (member.is_number_float()) {
        // A whole number written with a fraction (1.0, 1e3) is that integer; 1.5 is not one.
        const auto value = member.get<double>();
        // The bounds also keep the cast defined: 2147483647.0 is accepted, 2147483648.0 is
        // refused.
        if (std::trunc(value) == value && value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
          return static_cast<std::int32_t>(value);
      }
      return {};
    case MemberKind::Number:
      // Integers are accepted too, and may be rounded: 16777217 becomes 16777216 as a float.
      if (member.is_number()) {
        const auto value = member.get<double>();
        // Converting a double beyond float's range is undefined behaviour, so refuse it.
        if (value >= -std::numeric_limits<float>::max() && value <= std::numeric_limits<float>::max())
          return static_cast<float>(value);
      }
      return {};
    case MemberKind::Text:
      if (member.is_string()) return member.get<std::string>();
      return {};
  }
  return {};
}

}  // namespace

// An empty body is not an error: it gives NoRecord and leaves `values` and `error` untouched. Only
// a document that cannot be parsed or is not an object gives Failed; a member of the wrong type
// costs just that member.
JsonReadOutcome readMembers(std::string_view body, std::string_view label,
                            const std::vector<MemberRule>& rules, std::vector<MemberValue>& values,
                            std::string& error, Log& log) {
  if (body.empty()) return JsonReadOutcome::NoRecord;
  const JsonParseResult parsed = parseJsonDocument(body);
  const nlohmann::json& document = parsed.value;
  // The parser's error is tested first and takes precedence in the message.
  if (!parsed.error.empty() || !document.is_object()) {
    error = parsed.error.empty() ? "the document is not a JSON object" : parsed.error;
    return JsonReadOutcome::Failed;
  }
  // One slot per rule, at the same index, which also clears results of an earlier call.
  values.assign(rules.size(), MemberValue{});
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const auto found = document.find(rules[i].name);
    // An absent member stays empty without a warning. One that is present as null goes on to
    // convert(), fits no kind and is logged.
    if (found == document.end()) continue;
    values[i] = convert(*found, rules[i].kind);
    if (std::holds_alternative<std::monostate>(values[i]))
      log.warning(std::string(label) + ": member " + rules[i].name + " is not " + kindName(rules[i].kind) +
                  "; ignored");
  }
  return JsonReadOutcome::Record;
}

}  // namespace lh::json_detail
