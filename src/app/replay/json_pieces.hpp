// Reading a large JSON object a piece at a time: each member, or each element of a member that is a long
// array, is built as a value of its own and handed on, so the whole document is never held as values.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lh {

struct JsonPieceHandlers {
  /// Whether the member `name`, when it is an array, is handed on element by element.
  std::function<bool(const std::string& name)> elementWise;
  /// A member of the top-level object, in the order of the text. A member taken element by element
  /// comes here after its last element, as an empty array.
  std::function<void(const std::string& name, nlohmann::json value)> member;
  /// An element of a member taken element by element, in order from 0, with its text in the document
  /// when it is an object or an array (empty for any other value); false stops the reading there.
  std::function<bool(const std::string& name, std::size_t index, nlohmann::json value, std::string_view text)>
      element;
};

/// Parses `text`, one JSON object, handing on its pieces. Returns what is wrong with the text ("not valid
/// JSON at byte 15: ...", "number out of range at byte 18", "nested deeper than 64 levels", "not a JSON
/// object", "member \"x\" twice"), or empty (also when a handler stopped the reading). What the handlers
/// throw passes through.
std::string readJsonPieces(std::string_view text, const JsonPieceHandlers& handlers);

}  // namespace lh
