// Recordings to and from JSON text.
#include "app/replay/recording.hpp"

#include <fstream>
#include <sstream>

#include "platform/base/json_parse.hpp"
#include "platform/base/regular_file.hpp"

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

// A name read back through one of the tables; throws RecordingError for any other.
template <class E, std::size_t N, class NameOf>
E named(const std::array<E, N>& choices, NameOf nameOf, const json& value, std::string_view what) {
  if (auto found = byName(choices, nameOf, value.get<std::string>())) return *found;
  throw RecordingError("unknown " + std::string(what) + " \"" + value.get<std::string>() + "\"");
}

json vec2(glm::vec2 v) { return json::array({v.x, v.y}); }
glm::vec2 vec2(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

json touchesJson(const std::vector<Touch>& touches) {
  json out = json::array();
  for (const Touch& t : touches) out.push_back({vec2(t.position), vec2(t.deltaPosition)});
  return out;
}

json guiJson(const std::vector<GuiEvent>& events) {
  json out = json::array();
  for (const GuiEvent& e : events) out.push_back({guiEventName(e.type), vec2(e.position)});
  return out;
}

json appEventsJson(const std::vector<RecordedAppEvent>& events) {
  json out = json::array();
  for (const RecordedAppEvent& e : events) out.push_back({appEventName(e.kind), e.on});
  return out;
}

std::vector<RecordedAppEvent> appEventsFrom(const json& j) {
  std::vector<RecordedAppEvent> out;
  for (const json& e : j)
    out.push_back({named(kAppEventKinds, appEventName, e.at(0), "app event"), e.at(1).get<bool>()});
  return out;
}

json prefsJson(const PrefsValues& values) {
  json out = json::object();
  for (const auto& [key, value] : values) out[key] = value;
  return out;
}

PrefsValues prefsFrom(const json& j) {
  PrefsValues out;
  for (const auto& [key, value] : j.items()) out[key] = value.get<std::int32_t>();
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
  d.type = named(kDecisionTypes, decisionTypeName, j.at("type"), "decision type");
  d.network = named(kAdNetworks, adNetworkName, j.at("network"), "ad network");
  d.kind = named(kAdKinds, adKindName, j.at("kind"), "ad kind");
  if (d.type == SimDecision::Type::Show) {
    d.outcome = named(kShowOutcomes, showOutcomeName, j.at("outcome"), "show outcome");
    d.lengthSeconds = j.at("length").get<double>();
    d.click = j.at("click").get<bool>();
    return d;
  }
  if (const json& error = j.at("error"); !error.is_null())
    d.error = AdError{named(kAdErrorKinds, adErrorKindName, error.at("kind"), "ad error"),
                      error.at("message").get<std::string>()};
  d.latencySeconds = j.at("latency").get<double>();
  return d;
}

json httpJson(const HttpExchange& e) {
  return {{"request", e.request}, {"url", e.url},   {"polls", e.polls},
          {"status", e.status},   {"body", e.body}, {"error", e.error}};
}

HttpExchange httpFrom(const json& j) {
  return {j.at("request").get<std::uint64_t>(), j.at("url").get<std::string>(),
          j.at("polls").get<std::uint64_t>(),   j.at("status").get<long>(),
          j.at("body").get<std::string>(),      j.at("error").get<std::string>()};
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
  f.seconds = j.at("dt").get<double>();
  if (!(f.seconds >= 0.0)) throw RecordingError("dt must be 0 or more");
  if (j.contains("app")) f.appEvents = appEventsFrom(j.at("app"));
  if (j.contains("prefs"))
    for (const auto& [key, value] : j.at("prefs").items())
      f.prefs[key] = value.is_null() ? std::nullopt : std::optional<std::int32_t>(value.get<std::int32_t>());
  if (j.contains("held")) f.held = j.at("held").get<std::vector<std::string>>();
  if (j.contains("released")) f.released = j.at("released").get<std::vector<std::string>>();
  if (j.contains("input")) {
    f.input = j.at("input");
    // Checked here, so a replay never stops half-way on a malformed frame.
    withInputChanges({}, f.input);
  }
  if (j.contains("clicks")) f.clicks = j.at("clicks").get<std::vector<std::string>>();
  return f;
}

json logJson(const std::vector<LogLine>& lines) {
  json out = json::array();
  for (const LogLine& line : lines) out.push_back({logLevelName(line.level), line.text});
  return out;
}

std::vector<LogLine> logFrom(const json& j) {
  constexpr std::array levels{LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
  std::vector<LogLine> out;
  for (const json& line : j)
    out.push_back({named(levels, logLevelName, line.at(0), "log level"), line.at(1).get<std::string>()});
  return out;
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

}  // namespace

json inputChanges(const InputState& before, const InputState& now) {
  json out = json::object();
  if (now.mobile != before.mobile) out["mobile"] = now.mobile;
  if (now.touches != before.touches) out["touches"] = touchesJson(now.touches);
  if (now.mousePosition != before.mousePosition) out["mouse"] = vec2(now.mousePosition);
  if (now.mouseSeen != before.mouseSeen) out["mouseSeen"] = now.mouseSeen;
  if (now.mouseAxes != before.mouseAxes) out["mouseAxes"] = vec2(now.mouseAxes);
  if (now.throttle != before.throttle) out["throttle"] = now.throttle;
  if (now.brake != before.brake) out["brake"] = now.brake;
  if (now.steer != before.steer) out["steer"] = now.steer;
  if (now.buttonsDown != before.buttonsDown) out["buttons"] = now.buttonsDown;
  if (now.guiEvents != before.guiEvents) out["gui"] = guiJson(now.guiEvents);
  return out;
}

InputState withInputChanges(InputState state, const json& changes) {
  return within("input", [&] {
    if (!changes.is_object()) throw RecordingError("must be an object");
    for (const auto& [name, value] : changes.items()) {
      if (name == "mobile") {
        state.mobile = value.get<bool>();
      } else if (name == "touches") {
        state.touches.clear();
        for (const json& t : value) state.touches.push_back({vec2(t.at(0)), vec2(t.at(1))});
      } else if (name == "mouse") {
        state.mousePosition = vec2(value);
      } else if (name == "mouseSeen") {
        state.mouseSeen = value.get<bool>();
      } else if (name == "mouseAxes") {
        state.mouseAxes = vec2(value);
      } else if (name == "throttle") {
        state.throttle = value.get<float>();
      } else if (name == "brake") {
        state.brake = value.get<float>();
      } else if (name == "steer") {
        state.steer = value.get<float>();
      } else if (name == "buttons") {
        state.buttonsDown = value.get<std::vector<int>>();
      } else if (name == "gui") {
        state.guiEvents.clear();
        for (const json& e : value)
          state.guiEvents.push_back(
              {named(kGuiEventTypes, guiEventName, e.at(0), "GUI event"), vec2(e.at(1))});
      } else {
        throw RecordingError("unknown member " + name);
      }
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

Recording parseRecording(std::string_view text) {
  JsonParseResult parsed = parseJsonDocument(text);
  if (!parsed.error.empty()) throw RecordingError("not a recording: " + parsed.error);
  const json& doc = parsed.value;
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
    throw RecordingError("not a recording: no \"format\": \"" + std::string(kFormat) + "\"");
  Recording r;
  within("header", [&] {
    const int version = doc.at("version").get<int>();
    if (version != Recording::kVersion)
      throw RecordingError("version " + std::to_string(version) + " is not " +
                           std::to_string(Recording::kVersion));
    r.program = doc.at("program").get<std::string>();
    r.seed = doc.at("seed").get<std::uint64_t>();
    r.settings = doc.at("settings").get<std::string>();
    r.initialPrefs = prefsFrom(doc.at("initialPrefs"));
    r.initialInput = withInputChanges({}, doc.at("initialInput"));
    return 0;
  });
  const json& frames = within("frames", [&]() -> const json& { return doc.at("frames"); });
  for (std::size_t i = 0; i < frames.size(); ++i)
    r.frames.push_back(within("frame " + std::to_string(i), [&] { return frameFrom(frames.at(i)); }));
  within("decisions", [&] {
    for (const json& d : doc.at("decisions"))
      r.decisions[d.at("request").get<std::uint64_t>()] = decisionFrom(d);
    return 0;
  });
  within("http", [&] {
    for (const json& e : doc.at("http")) {
      HttpExchange exchange = httpFrom(e);
      r.http[exchange.request] = std::move(exchange);
    }
    return 0;
  });
  within("end", [&] {
    r.finalAppEvents = appEventsFrom(doc.at("finalAppEvents"));
    r.quit = doc.at("quit").get<bool>();
    r.finalPrefs = prefsFrom(doc.at("finalPrefs"));
    r.log = logFrom(doc.at("log"));
    return 0;
  });
  return r;
}

void writeRecording(const Recording& recording, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << recordingText(recording);
  out.flush();
  if (!out) throw std::runtime_error("cannot write the recording " + file.string());
}

Recording readRecording(const std::filesystem::path& file) {
  RegularFileRead read = readRegularFile(file, kMaxRecordingBytes);
  if (!read.error.empty()) throw RecordingError("recording " + file.string() + ": " + read.error);
  try {
    return parseRecording(read.text);
  } catch (const RecordingError& e) {
    throw RecordingError("recording " + file.string() + ": " + e.what());
  }
}

}  // namespace lh
