// Parser events gathered into values, one piece at a time.
#include "app/replay/json_pieces.hpp"

#include <iterator>
#include <set>
#include <vector>

#include "platform/base/json_parse.hpp"

namespace lh {
namespace {

using nlohmann::json;

// Walks the text for the parser and leaves where it has read to, so that a piece's text can be found: an
// object or array has been read up to just past its bracket when the parser reports its start or end.
class TrackedChars {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedChars() = default;
  TrackedChars(const char* at, const char** readTo) : at_(at), readTo_(readTo) {}
  reference operator*() const { return *at_; }
  // Copies of the iterator share one readTo_ target, so the position is published whichever copy
  // the parser moves.
  TrackedChars& operator++() {
    *readTo_ = ++at_;
    return *this;
  }
  TrackedChars operator++(int) {
    TrackedChars before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedChars& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  const char** readTo_ = nullptr;
};

// Sorts parser events by where they fall: outside the document, between pieces, or inside a piece,
// when building_ is not empty. Values inside a piece are attached to it through slot(); a value
// between pieces is a piece itself and goes to hand(). Returning false from an event ends the
// parse.
class PieceReader final : public nlohmann::json_sax<json> {
 public:
  PieceReader(const JsonPieceHandlers& handlers, const char* const& readTo)
      : handlers_(handlers), readTo_(readTo) {}

  std::string error;

  bool null() override { return leaf(nullptr); }
  bool boolean(bool value) override { return leaf(value); }
  bool number_integer(number_integer_t value) override { return leaf(value); }
  bool number_unsigned(number_unsigned_t value) override { return leaf(value); }
  bool number_float(number_float_t value, const string_t&) override { return leaf(value); }
  bool string(string_t& value) override { return leaf(std::move(value)); }
  bool binary(binary_t&) override { return fail("not a JSON object"); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  // A name inside a piece only waits in key_ for its value, and a repeated one there overwrites
  // the earlier value. Top-level names must differ, because each member is handed on before the
  // next is read.
  bool key(string_t& name) override {
    if (!building_.empty()) {
      key_ = std::move(name);
      return true;
    }
    if (!names_.insert(name).second) return fail("member \"" + name + "\" twice");
    member_ = std::move(name);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const json::exception& ex) override {
    if (error.empty()) error = json_detail::jsonErrorText(position, ex);
    return false;
  }

 private:
  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }

  // Where the next value goes inside the piece being built.
  json& slot() {
    // An array gets a null placeholder for the caller to overwrite. The pointers in building_ stay
    // valid because a container gains no new items while one inside it is open.
    json& parent = *building_.back();
    if (parent.is_object()) return parent[key_];
    parent.push_back(nullptr);
    return parent.back();
  }

  bool leaf(json value) {
    if (!inDocument_) return fail("not a JSON object");
    if (building_.empty()) return hand(std::move(value));
    slot() = std::move(value);
    return true;
  }

  bool open(json container) {
    if (++depth_ > kMaxJsonDepth)
      return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    if (!inDocument_) {
      if (!container.is_object() || ended_) return fail("not a JSON object");
      inDocument_ = true;
      return true;
    }
    if (building_.empty()) {
      // Depth 2 is a direct member of the document. In {"frames":[{"dt":1}]} the outer object is
      // 1, the array 2 and is not built, and the element object 3 starts a piece.
      if (!elementWise_ && container.is_array() && depth_ == 2 && handlers_.elementWise(member_)) {
        elementWise_ = true;
        index_ = 0;
        return true;
      }
      piece_ = std::move(container);
      // The opening bracket has just been read, so it lies one before readTo_. For {"a":[1]}
      // readTo_ is at offset 6 and the piece begins at 5; at the closing bracket readTo_ is at 8,
      // giving the 3 characters [1].
      pieceBegin_ = readTo_ - 1;
      building_.push_back(&piece_);
      return true;
    }
    json& inner = slot();
    inner = std::move(container);
    building_.push_back(&inner);
    return true;
  }

  bool close() {
    --depth_;
    // The innermost open thing closes first: a container in the piece, then the array taken by
    // elements, then the document.
    if (!building_.empty()) {
      building_.pop_back();
      if (building_.empty())
        return hand(std::move(piece_), {pieceBegin_, static_cast<std::size_t>(readTo_ - pieceBegin_)});
    } else if (elementWise_) {
      elementWise_ = false;
      handlers_.member(member_, json::array());
    } else {
      inDocument_ = false;
      ended_ = true;
    }
    return true;
  }

  // A finished piece: an element of the array taken element by element, or a member.
  bool hand(json value, std::string_view text = {}) {
    if (!elementWise_) {
      handlers_.member(member_, std::move(value));
      return true;
    }
    // Only an element can stop the reading. The flag lets readJsonPieces tell that from an error,
    // since the parser returns false for both.
    if (handlers_.element(member_, index_++, std::move(value), text)) return true;
    stopped = true;
    return false;
  }

 public:
  bool stopped = false;

 private:
  const JsonPieceHandlers& handlers_;
  // A reference to the caller's pointer, not a copy, so it follows the iterators as they advance.
  const char* const& readTo_;
  const char* pieceBegin_ = nullptr;
  std::size_t depth_ = 0;
  bool inDocument_ = false;
  bool ended_ = false;
  std::set<std::string> names_;
  std::string member_;
  bool elementWise_ = false;
  std::size_t index_ = 0;
  // The piece under construction and the open containers in it, innermost last.
  json piece_;
  std::vector<json*> building_;
  std::string key_;
};

}  // namespace

std::string readJsonPieces(std::string_view text, const JsonPieceHandlers& handlers) {
  const char* readTo = text.data();
  PieceReader reader(handlers, readTo);
  const char* end = text.data() + text.size();
  // Both iterators need the same readTo, though only the first advances. The views given to
  // element point into text, so they last only as long as its characters do.
  if (!json::sax_parse(TrackedChars(text.data(), &readTo), TrackedChars(end, &readTo), &reader) &&
      !reader.stopped)
    return reader.error.empty() ? "not valid JSON" : reader.error;
  return "";
}

}  // namespace lh
