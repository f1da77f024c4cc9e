// Fills a plain record from a JSON object by member name, following a binding table the caller declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/log.hpp"

namespace lh {

enum class JsonReadOutcome {
  NoRecord,  ///< the text was empty
  Failed,    ///< the text is not a JSON object (a parse error, an array, a string, invalid UTF-8, ...)
  Record,    ///< a record was read
};

template <class R>
struct JsonReadResult {
  JsonReadOutcome outcome = JsonReadOutcome::NoRecord;
  R record{};  ///< value-initialised unless `outcome` is Record
  /// Why the text failed, when `outcome` is Failed: "the document is not a JSON object",
  /// "not valid JSON at byte 12: ...", "number out of range at byte 20", "nested deeper than 64 levels".
  std::string error;
};

namespace json_detail {

enum class MemberKind { Integer, Number, Text };

struct MemberRule {
  std::string name;
  MemberKind kind;
};

using MemberValue = std::variant<std::monostate, std::int32_t, float, std::string>;

/// Parses `body` and gives one value per rule, in rule order: monostate when the member is missing or of
/// the wrong kind (the latter logged as a warning, prefixed with `label`, naming the member only).
/// On Failed, `error` says why.
JsonReadOutcome readMembers(std::string_view body, std::string_view label,
                            const std::vector<MemberRule>& rules, std::vector<MemberValue>& values,
                            std::string& error, Log& log);

}  // namespace json_detail

/// Reads records of type R. Members may come in any order; missing ones leave their field at its
/// value-initialised default; unknown ones are ignored; one of the wrong type is ignored with a warning.
/// A document nested deeper than kMaxJsonDepth fails before any member is looked at. A failed document
/// is not logged here: the caller says what it gives up. Member values never reach the log.
template <class R>
class JsonRecordReader {
 public:
  /// `label` starts every warning line, e.g. "config".
  explicit JsonRecordReader(std::string label) : label_(std::move(label)) {}

  /// A whole JSON number within the signed 32-bit range, written as an integer or not (1, 1.0, 1e3);
  /// fractions (1.5) are refused.
  JsonRecordReader& integer(std::string name, std::int32_t R::*field) {
    return bind(std::move(name), json_detail::MemberKind::Integer, field);
  }
  /// Any JSON number within the range of a 32-bit float.
  JsonRecordReader& number(std::string name, float R::*field) {
    return bind(std::move(name), json_detail::MemberKind::Number, field);
  }
  /// A JSON string.
  JsonRecordReader& text(std::string name, std::string R::*field) {
    return bind(std::move(name), json_detail::MemberKind::Text, field);
  }

  JsonReadResult<R> read(std::string_view body, Log& log) const {
    JsonReadResult<R> result;
    std::vector<json_detail::MemberValue> values;
    result.outcome = json_detail::readMembers(body, label_, rules_, values, result.error, log);
    if (result.outcome != JsonReadOutcome::Record) return result;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      std::visit(
          [&](auto field) {
            using Value = std::remove_reference_t<decltype(result.record.*field)>;
            if (auto* value = std::get_if<Value>(&values[i])) result.record.*field = std::move(*value);
          },
          fields_[i]);
    }
    return result;
  }

 private:
  using Field = std::variant<std::int32_t R::*, float R::*, std::string R::*>;

  template <class Member>
  JsonRecordReader& bind(std::string name, json_detail::MemberKind kind, Member field) {
    rules_.push_back({std::move(name), kind});
    fields_.push_back(field);
    return *this;
  }

  std::string label_;
  std::vector<json_detail::MemberRule> rules_;
  std::vector<Field> fields_;
};

}  // namespace lh
