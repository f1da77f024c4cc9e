// Recordings to and from JSON text.
#include "app/replay/recording.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include "app/replay/json_pieces.hpp"
#include "platform/base/regular_file.hpp"
#include "platform/base/replace_file.hpp"

namespace lh {
namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "longhaul recording";
// Big enough for hours of frames; a larger file is not a recording this program wrote.
constexpr std::size_t kMaxRecordingBytes = std::size_t{512} * 1024 * 1024;

constexpr std::array kAppEventNames{"pause", "focus", "foreground"};
constexpr std::array kAppEventKinds{RecordedAppEvent::Kind::Pause, RecordedAppEvent::Kind::Focus,
                                    RecordedAppEvent::Kind::Foreground};
constexpr std::array kDecisionTypes{SimDecision::Type::Init, SimDecision::Type::Load,
                                    SimDecision::Type::Show};
constexpr std::array kGuiEventTypes{GuiEvent::Type::PointerDown, GuiEvent::Type::PointerUp,
                                    GuiEvent::Type::PointerDrag, GuiEvent::Type::Other};

std::string_view decisionTypeName(SimDecision::Type type) {
  return type == SimDecision::Type::Init ? "init" : type == SimDecision::Type::Load ? "load" : "show";
}

std::string_view guiEventName(GuiEvent::Type type) {
  switch (type) {
    case GuiEvent::Type::PointerDown:
      return "down";
    case GuiEvent::Type::PointerUp:
      return "up";
    case GuiEvent::Type::PointerDrag:
      return "drag";
    case GuiEvent::Type::Other:
      break;
  }
  return "other";
}

std::string_view appEventName(RecordedAppEvent::Kind kind) {
  return kAppEventNames[static_cast<std::size_t>(kind)];
}

// Runs `read`, naming `where` in whatever it throws.
template <class Read>
auto within(const std::string& where, Read read) {
  try {
    return read();
  } catch (const json::exception& e) {
    throw RecordingError(where + ": " + e.what());
  } catch (const RecordingError& e) {
    throw RecordingError(where + ": " + e.what());
  }
}

// The readers of single values refuse anything outside the value's type and range: a recording this
// program wrote never holds one, and a wrapped or rounded value would replay something else.

std::string kindOf(const json& value) {
  if (value.is_boolean()) return "true or false";
  if (value.is_number()) return value.dump();
  return std::string(value.type_name());
}

template <class Int>
Int wholeNumber(const json& value, Int low = std::numeric_limits<Int>::min(),
                Int high = std::numeric_limits<Int>::max()) {
  bool fits = false;
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    fits = std::cmp_greater_equal(v, low) && std::cmp_less_equal(v, high);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    fits = std::cmp_greater_equal(v, low) && std::cmp_less_equal(v, high);
  }
  if (!fits)
    throw RecordingError("must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + kindOf(value));
  return value.get<Int>();
}

std::uint64_t unsignedNumber(const json& value) { return wholeNumber<std::uint64_t>(value); }

std::string numberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

double number(const json& value, double low, double high) {
  if (!value.is_number() || !(value.get<double>() >= low && value.get<double>() <= high))
    throw RecordingError("must be a number from " + numberText(low) + " to " + numberText(high) + ", not " +
                         kindOf(value));
  return value.get<double>();
}

float floatNumber(const json& value, float low, float high) {
  return static_cast<float>(number(value, low, high));
}

bool boolean(const json& value) {
  if (!value.is_boolean()) throw RecordingError("must be true or false, not " + kindOf(value));
  return value.get<bool>();
}

std::string text(const json& value) {
  if (!value.is_string()) throw RecordingError("must be a string, not " + kindOf(value));
  return value.get<std::string>();
}

const json& array(const json& value, std::size_t size = 0) {
  if (!value.is_array() || (size && value.size() != size))
    throw RecordingError(size ? "must be an array of " + std::to_string(size)
                              : std::string("must be an array"));
  return value;
}

const json& object(const json& value) {
  if (!value.is_object()) throw RecordingError("must be an object, not " + kindOf(value));
  return value;
}

// Member `name` of `j`, read by `read`; a missing member, or one that `read` refuses, is named.
template <class Read>
auto member(const json& j, const char* name, Read read) {
  const auto found = object(j).find(name);
  if (found == j.end()) throw RecordingError(std::string("missing member ") + name);
  return within(name, [&] { return read(*found); });
}

// Each element of array `j` read by `each`, named by its place.
template <class Each>
void elements(const json& j, Each each) {
  std::size_t i = 0;
  for (const json& e : array(j)) {
    within("[" + std::to_string(i) + "]", [&] {
      each(e);
      return 0;
    });
    ++i;
  }
}

std::vector<std::string> texts(const json& j) {
  std::vector<std::string> out;
  elements(j, [&](const json& e) { out.push_back(text(e)); });
  return out;
}

// A name read back through one of the tables; throws RecordingError for any other.
template <class E, std::size_t N, class NameOf>
E named(const std::array<E, N>& choices, NameOf nameOf, const json& value, std::string_view what) {
  const std::string name = text(value);
  if (auto found = byName(choices, nameOf, name)) return *found;
  throw RecordingError("unknown " + std::string(what) + " \"" + name + "\"");
}

// Screen positions and mouse movement, in pixels: far beyond any window, still exact as a float.
constexpr float kMaxPixels = 1e6f;
// Seconds of a frame's step, and of an ad network's latency or an ad's length. No run steps a frame
// longer than a minute, nor waits a day for an ad.
constexpr double kMaxFrameSeconds = 60.0;
constexpr double kMaxAdSeconds = 86400.0;
// HTTP statuses run from 100 to 599; 0 for a transfer that got none.
constexpr long kMaxHttpStatus = 999;

json vec2(glm::vec2 v) { return json::array({v.x, v.y}); }
glm::vec2 vec2(const json& j) {
  const json& pair = array(j, 2);
  return {floatNumber(pair[0], -kMaxPixels, kMaxPixels), floatNumber(pair[1], -kMaxPixels, kMaxPixels)};
}

json appEventsJson(const std::vector<RecordedAppEvent>& events) {
  json out = json::array();
  for (const RecordedAppEvent& e : events) out.push_back({appEventName(e.kind), e.on});
  return out;
}

std::vector<RecordedAppEvent> appEventsFrom(const json& j) {
  std::vector<RecordedAppEvent> out;
  elements(j, [&](const json& e) {
    const json& pair = array(e, 2);
    out.push_back({named(kAppEventKinds, appEventName, pair[0], "app event"), boolean(pair[1])});
  });
  return out;
}

json prefsJson(const PrefsValues& values) {
  json out = json::object();
  for (const auto& [key, value] : values) out[key] = value;
  return out;
}

PrefsValues prefsFrom(const json& j) {
  PrefsValues out;
  // Named members rather than a structured binding, which clang 14's lambdas cannot capture.
  for (const auto& item : object(j).items())
    out[item.key()] = within(item.key(), [&item] { return wholeNumber<std::int32_t>(item.value()); });
  return out;
}

json errorJson(const std::optional<AdError>& error) {
  if (!error) return nullptr;
  return {{"kind", adErrorKindName(error->kind)}, {"message", error->message}};
}

json decisionJson(std::uint64_t request, const SimDecision& d) {
  json out{{"request", request},
           {"type", decisionTypeName(d.type)},
           {"network", adNetworkName(d.network)},
           {"kind", adKindName(d.kind)}};
  if (d.type == SimDecision::Type::Show) {
    out["outcome"] = showOutcomeName(d.outcome);
    out["length"] = d.lengthSeconds;
    out["click"] = d.click;
  } else {
    out["error"] = errorJson(d.error);
    out["latency"] = d.latencySeconds;
  }
  return out;
}

SimDecision decisionFrom(const json& j) {
  SimDecision d;
  d.type = member(j, "type",
                  [](const json& v) { return named(kDecisionTypes, decisionTypeName, v, "decision type"); });
  d.network =
      member(j, "network", [](const json& v) { return named(kAdNetworks, adNetworkName, v, "ad network"); });
  d.kind = member(j, "kind", [](const json& v) { return named(kAdKinds, adKindName, v, "ad kind"); });
  const auto seconds = [](const json& v) { return number(v, 0.0, kMaxAdSeconds); };
  if (d.type == SimDecision::Type::Show) {
    d.outcome = member(
        j, "outcome", [](const json& v) { return named(kShowOutcomes, showOutcomeName, v, "show outcome"); });
    d.lengthSeconds = member(j, "length", seconds);
    d.click = member(j, "click", boolean);
    return d;
  }
  d.error = member(j, "error", [](const json& error) -> std::optional<AdError> {
    if (error.is_null()) return std::nullopt;
    return AdError{member(error, "kind",
                          [](const json& v) { return named(kAdErrorKinds, adErrorKindName, v, "ad error"); }),
                   member(error, "message", text)};
  });
  d.latencySeconds = member(j, "latency", seconds);
  return d;
}

json httpJson(const HttpExchange& e) {
  return {{"request", e.request}, {"url", e.url},   {"polls", e.polls},
          {"status", e.status},   {"body", e.body}, {"error", e.error}};
}

HttpExchange httpFrom(const json& j) {
  HttpExchange e;
  e.request = member(j, "request", unsignedNumber);
  e.url = member(j, "url", text);
  e.polls = member(j, "polls", unsignedNumber);
  e.status = member(j, "status", [](const json& v) { return wholeNumber<long>(v, 0, kMaxHttpStatus); });
  e.body = member(j, "body", [](const json& v) {
    std::string body = text(v);
    // The client never keeps a longer body, so no recording of its replies holds one.
    if (body.size() > HttpClient::kMaxBodyBytes)
      throw RecordingError("longer than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes");
    return body;
  });
  e.error = member(j, "error", text);
  return e;
}

json frameJson(const RecordedFrame& f) {
  json out{{"dt", f.seconds}};
  if (!f.appEvents.empty()) out["app"] = appEventsJson(f.appEvents);
  if (!f.prefs.empty()) {
    json prefs = json::object();
    for (const auto& [key, value] : f.prefs) prefs[key] = value ? json(*value) : json(nullptr);
    out["prefs"] = prefs;
  }
  if (!f.held.empty()) out["held"] = f.held;
  if (!f.released.empty()) out["released"] = f.released;
  if (!f.input.empty()) out["input"] = f.input;
  if (!f.clicks.empty()) out["clicks"] = f.clicks;
  return out;
}

RecordedFrame frameFrom(const json& j) {
  RecordedFrame f;
  f.seconds = member(j, "dt", [](const json& v) { return number(v, 0.0, kMaxFrameSeconds); });
  for (const auto& item : j.items()) {
    const std::string& name = item.key();
    const json& value = item.value();
    if (name == "input") {
      // Checked here, so a replay never stops half-way on a malformed frame.
      withInputChanges({}, value);
      f.input = value;
      continue;
    }
    within(name, [&] {
      if (name == "dt") {
      } else if (name == "app") {
        f.appEvents = appEventsFrom(value);
      } else if (name == "prefs") {
        for (const auto& pref : object(value).items())
          f.prefs[pref.key()] = within(pref.key(), [&pref]() -> std::optional<std::int32_t> {
            if (pref.value().is_null()) return std::nullopt;
            return wholeNumber<std::int32_t>(pref.value());
          });
      } else if (name == "held") {
        f.held = texts(value);
      } else if (name == "released") {
        f.released = texts(value);
      } else if (name == "clicks") {
        f.clicks = texts(value);
      } else {
        throw RecordingError("unknown member");
      }
      return 0;
    });
  }
  return f;
}

json logJson(const std::vector<LogLine>& lines) {
  json out = json::array();
  for (const LogLine& line : lines) out.push_back({logLevelName(line.level), line.text});
  return out;
}

LogLine logLineFrom(const json& j) {
  constexpr std::array levels{LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
  const json& pair = array(j, 2);
  return {named(levels, logLevelName, pair[0], "log level"), text(pair[1])};
}

// One member of the input model in a recording: its name there, and how it is written and read back
// (reading refuses what is out of the member's range).
struct InputMember {
  std::string_view name;
  std::function<bool(const InputState&, const InputState&)> differs;
  std::function<json(const InputState&)> write;
  std::function<void(InputState&, const json&)> read;
};

template <class T, class Write, class Read>
InputMember inputMember(std::string_view name, T InputState::*field, Write write, Read read) {
  return {name, [field](const InputState& a, const InputState& b) { return a.*field != b.*field; },
          [field, write](const InputState& s) { return json(write(s.*field)); },
          [field, read](InputState& s, const json& v) { s.*field = read(v); }};
}

template <class T>
T as(T value) {
  return value;
}

template <class T, class Write, class Read>
auto listOf(Write write, Read read) {
  return std::pair{[write](const std::vector<T>& items) {
                     json out = json::array();
                     for (const T& item : items) out.push_back(write(item));
                     return out;
                   },
                   [read](const json& j) {
                     std::vector<T> out;
                     elements(j, [&](const json& e) { out.push_back(read(e)); });
                     return out;
                   }};
}

// Every member of InputState, each once; the names are those recordings have always used.
const std::vector<InputMember>& inputMembers() {
  static const std::vector<InputMember> table = [] {
    const auto [touchesJson, touchesFrom] = listOf<Touch>(
        [](const Touch& t) {
          return json{vec2(t.position), vec2(t.deltaPosition)};
        },
        [](const json& j) {
          const json& pair = array(j, 2);
          return Touch{vec2(pair[0]), vec2(pair[1])};
        });
    const auto [buttonsJson, buttonsFrom] =
        listOf<int>([](int b) { return json(b); }, [](const json& j) { return wholeNumber<int>(j); });
    const auto [guiJson, guiFrom] = listOf<GuiEvent>(
        [](const GuiEvent& e) {
          return json{guiEventName(e.type), vec2(e.position)};
        },
        [](const json& j) {
          const json& pair = array(j, 2);
          return GuiEvent{named(kGuiEventTypes, guiEventName, pair[0], "GUI event"), vec2(pair[1])};
        });
    const auto pixelsJson = [](glm::vec2 v) { return vec2(v); };
    const auto pixelsFrom = [](const json& j) { return vec2(j); };
    std::vector<InputMember> members{
        inputMember("mobile", &InputState::mobile, as<bool>, boolean),
        inputMember("touches", &InputState::touches, touchesJson, touchesFrom),
        inputMember("mouse", &InputState::mousePosition, pixelsJson, pixelsFrom),
        inputMember("mouseSeen", &InputState::mouseSeen, as<bool>, boolean),
        inputMember("mouseAxes", &InputState::mouseAxes, pixelsJson, pixelsFrom),
        inputMember("buttons", &InputState::buttonsDown, buttonsJson, buttonsFrom),
        inputMember("gui", &InputState::guiEvents, guiJson, guiFrom),
    };
    for (const DrivingAxis& axis : kDrivingAxes)
      members.push_back(inputMember(axis.word, axis.value, as<float>,
                                    [axis](const json& v) { return floatNumber(v, axis.low, axis.high); }));
    return members;
  }();
  return table;
}

}  // namespace

json inputChanges(const InputState& before, const InputState& now) {
  json out = json::object();
  for (const InputMember& m : inputMembers())
    if (m.differs(before, now)) out[m.name] = m.write(now);
  return out;
}

InputState withInputChanges(InputState state, const json& changes) {
  return within("input", [&] {
    for (const auto& item : object(changes).items()) {
      within(item.key(), [&] {
        const auto& members = inputMembers();
        const auto found = std::find_if(members.begin(), members.end(),
                                        [&](const InputMember& m) { return m.name == item.key(); });
        if (found == members.end()) throw RecordingError("unknown member");
        found->read(state, item.value());
        return 0;
      });
    }
    return state;
  });
}

std::string recordingText(const Recording& r) {
  json head{{"format", kFormat},
            {"version", Recording::kVersion},
            {"program", r.program},
            {"seed", r.seed},
            {"settings", r.settings},
            {"initialPrefs", prefsJson(r.initialPrefs)},
            {"initialInput", inputChanges({}, r.initialInput)}};
  json decisions = json::array();
  for (const auto& [request, d] : r.decisions) decisions.push_back(decisionJson(request, d));
  json http = json::array();
  for (const auto& [request, e] : r.http) http.push_back(httpJson(e));
  json tail{{"decisions", decisions},
            {"http", http},
            {"finalAppEvents", appEventsJson(r.finalAppEvents)},
            {"quit", r.quit},
            {"finalPrefs", prefsJson(r.finalPrefs)},
            {"log", logJson(r.log)}};
  // One object; the frames one a line between the head's members and the tail's.
  std::string text = head.dump();
  text.pop_back();
  text += ",\n\"frames\": [";
  for (std::size_t i = 0; i < r.frames.size(); ++i)
    text += (i ? ",\n" : "\n") + frameJson(r.frames[i]).dump();
  text += "\n],\n" + tail.dump().substr(1) + "\n";
  return text;
}

namespace {

// Takes each frame as it is read, with its text in the document; false stops the reading there (the
// rest is left unread).
using FrameVisitor = std::function<bool(RecordedFrame&& frame, std::string_view text)>;

bool headerMember(const std::string& name) {
  return name == "version" || name == "program" || name == "seed" || name == "settings" ||
         name == "initialPrefs" || name == "initialInput";
}

bool elementWiseMember(const std::string& name) {
  return name == "frames" || name == "decisions" || name == "http" || name == "log";
}

// One element of the frames, decisions, HTTP replies or log; false when `each` stops the reading.
bool readElement(Recording& r, const FrameVisitor& each, const std::string& name, std::size_t i,
                 const json& value, std::string_view text) {
  if (name == "frames")
    return each(within("frame " + std::to_string(i), [&] { return frameFrom(value); }), text);
  if (name == "log") {
    r.log.push_back(within("log line " + std::to_string(i + 1), [&] { return logLineFrom(value); }));
    return true;
  }
  within(name, [&] {
    const std::uint64_t request = member(value, "request", unsignedNumber);
    return within("request " + std::to_string(request), [&] {
      const bool added = name == "decisions" ? r.decisions.emplace(request, decisionFrom(value)).second
                                             : r.http.emplace(request, httpFrom(value)).second;
      if (!added) throw RecordingError("twice");
      return 0;
    });
  });
  return true;
}

// A member other than "format" and the elements of those read element by element.
void readMember(Recording& r, const std::string& name, const json& value) {
  // Named by the part of the file it belongs to, but for those that are parts of their own.
  const std::string part = headerMember(name) ? "header: " : elementWiseMember(name) ? "" : "end: ";
  within(part + name, [&] {
    if (name == "version") {
      const int version = wholeNumber<int>(value);
      if (version != Recording::kVersion)
        throw RecordingError("version " + std::to_string(version) + " is not " +
                             std::to_string(Recording::kVersion));
    } else if (name == "program") {
      r.program = text(value);
    } else if (name == "seed") {
      r.seed = unsignedNumber(value);
    } else if (name == "settings") {
      r.settings = text(value);
    } else if (name == "initialPrefs") {
      r.initialPrefs = prefsFrom(value);
    } else if (name == "initialInput") {
      r.initialInput = withInputChanges({}, value);
    } else if (elementWiseMember(name)) {
      // Its elements have been read; what is left here is an empty array, or what stood in its place.
      array(value);
    } else if (name == "finalAppEvents") {
      r.finalAppEvents = appEventsFrom(value);
    } else if (name == "quit") {
      r.quit = boolean(value);
    } else if (name == "finalPrefs") {
      r.finalPrefs = prefsFrom(value);
    } else {
      throw RecordingError("unknown member");
    }
    return 0;
  });
}

// Reads `document` into `r`, handing its frames to `each` instead of keeping them.
void parseRecording(std::string_view document, Recording& r, const FrameVisitor& each) {
  // Every member once, in any order; the frames, decisions, HTTP replies and log lines are read one at
  // a time, so a long recording is never held as JSON values.
  std::set<std::string> missing{"version",      "program",    "seed",      "settings", "initialPrefs",
                                "initialInput", "frames",     "decisions", "http",     "finalAppEvents",
                                "quit",         "finalPrefs", "log"};
  const std::string notARecording = "not a recording: no \"format\": \"" + std::string(kFormat) + "\"";
  bool formatSeen = false;
  bool stopped = false;
  // After the first error the rest is only looked through for "format": a document without it is not a
  // recording, whatever else is wrong with it.
  std::optional<std::string> firstError;
  const auto guarded = [&firstError](const auto& read) {
    if (firstError) return;
    try {
      read();
    } catch (const RecordingError& e) {
      firstError = e.what();
    }
  };
  JsonPieceHandlers handlers;
  handlers.elementWise = elementWiseMember;
  handlers.element = [&](const std::string& name, std::size_t i, json value, std::string_view text) {
    guarded([&] { stopped = !readElement(r, each, name, i, value, text); });
    return !stopped;
  };
  handlers.member = [&](const std::string& name, json value) {
    if (name == "format") {
      formatSeen = value == kFormat;
      return;
    }
    missing.erase(name);
    guarded([&] { readMember(r, name, value); });
  };
  const std::string error = readJsonPieces(document, handlers);
  if (!error.empty()) throw RecordingError("not a recording: " + error);
  if (stopped) return;
  if (!formatSeen) throw RecordingError(notARecording);
  if (firstError) throw RecordingError(*firstError);
  if (!missing.empty()) throw RecordingError("missing member " + *missing.begin());
}

}  // namespace

Recording parseRecording(std::string_view document) {
  Recording r;
  parseRecording(document, r, [&r](RecordedFrame&& frame, std::string_view) {
    r.frames.push_back(std::move(frame));
    return true;
  });
  return r;
}

void writeRecording(const Recording& recording, const std::filesystem::path& file) {
  if (const std::string error = replaceFile(file, recordingText(recording)); !error.empty())
    throw std::runtime_error("cannot write the recording " + file.string() + ": " + error);
}

namespace {

std::string readRecordingText(const std::filesystem::path& file) {
  RegularFileRead read = readRegularFile(file, kMaxRecordingBytes);
  if (!read.error.empty()) throw RecordingError("recording " + file.string() + ": " + read.error);
  return std::move(read.text);
}

template <class Read>
auto namingFile(const std::filesystem::path& file, Read read) {
  try {
    return read();
  } catch (const RecordingError& e) {
    throw RecordingError("recording " + file.string() + ": " + e.what());
  }
}

}  // namespace

Recording readRecording(const std::filesystem::path& file) {
  const std::string text = readRecordingText(file);
  return namingFile(file, [&] { return parseRecording(text); });
}

RecordingFile::RecordingFile(const std::filesystem::path& file) : text_(readRecordingText(file)) {
  namingFile(file, [&] {
    parseRecording(text_, recording_, [this](RecordedFrame&&, std::string_view text) {
      frames_.push_back(
          {static_cast<std::uint32_t>(text.data() - text_.data()), static_cast<std::uint32_t>(text.size())});
      return true;
    });
    return 0;
  });
  frames_.shrink_to_fit();
}

RecordedFrame RecordingFile::frame(std::size_t index) const {
  const Span span = frames_.at(index);
  // The whole text was checked when the file was opened (its nesting too): the frame parses as it did.
  const json value = json::parse(std::string_view(text_).substr(span.begin, span.size), nullptr, false);
  return within("frame " + std::to_string(index), [&] {
    if (value.is_discarded()) throw RecordingError("not valid JSON");
    return frameFrom(value);
  });
}

}  // namespace lh
