/*
 * Turns a running game's input into lines of JSON and feeds such lines back into a later game.
 * InputRecorder writes what is queued before a frame, with the header ahead of the first frame
 * line; InputRecording::Load checks the lines and keeps them as frames, which Apply puts into the
 * host one at a time. Writers and readers such as SaveJson and ReadSave share a shape and must
 * change together. Readers throw LineProblem, which Load turns into a message with the line
 * number. PrepareReplay has to run before the game starts, since it sets the starting options and
 * time zone.
 */
#include "app/input_recording.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/game_host.h"
#include "engine/log/log.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"

namespace bistro::app {

namespace {

constexpr std::string_view kKind = "bistro input";
// Longer steps than a window takes (it caps them at a quarter second) are not a game's.
constexpr double kMaxStep = 1.0;
constexpr int kMaxScreenSide = 16384;
constexpr int kMaxPointerId = 9;

// The position is the enum's value: Frame indexes by the phase and ReadPointer casts the found
// index back, so the order must be that of engine::PointerPhase.
constexpr std::array<std::string_view, 3> kPhases = {"down", "move", "up"};
// By engine::Key, in its order.
constexpr std::array<std::string_view, static_cast<std::size_t>(engine::Key::kCount)> kKeys = {
    "unknown", "up", "down",  "left",  "right",  "w",  "a",
    "s",       "d",  "space", "enter", "escape", "f1", "f2"};

using Json = nlohmann::json;
using render::DebugCheat;

// In the order of DebugCheat::Kind, since CheatJson indexes by the kind and ReadCheat casts the
// index back to it.
constexpr std::array<std::string_view, 4> kCheats = {"timeScale", "money", "node", "boost"};

// A problem with one line of a recording.
struct LineProblem : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Returns a reference into `line`, which must outlive it. A field that is present but null passes,
// which lets ReadHeader tell a null venue from a missing one.
const Json& Field(const Json& line, const char* name) {
  const auto it = line.find(name);
  if (it == line.end()) throw LineProblem(fmt::format("no \"{}\"", name));
  return *it;
}

template <class T>
T Number(const Json& line, const char* name, double low, double high) {
  const Json& value = Field(line, name);
  if (!value.is_number()) throw LineProblem(fmt::format("\"{}\" must be a number", name));
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < low || number > high) {
    throw LineProblem(
        fmt::format("\"{}\" must be between {} and {}, got {}", name, low, high, value.dump()));
  }
  // A whole-number type needs an integer literal: 2.0 may lie within the bounds and is still
  // refused, because the parser stores it as a float.
  if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) {
      throw LineProblem(fmt::format("\"{}\" must be a whole number", name));
    }
    // Read again from the JSON value, not from `number`: a double holds all integers exactly only
    // up to 2^53, so a large seed would lose its low digits.
    return value.get<T>();
  } else {
    return static_cast<T>(number);
  }
}

bool Flag(const Json& line, const char* name) {
  const Json& value = Field(line, name);
  if (!value.is_boolean()) throw LineProblem(fmt::format("\"{}\" must be true or false", name));
  return value.get<bool>();
}

template <std::size_t N>
std::size_t NameIndex(const std::array<std::string_view, N>& names, const Json& value,
                      const char* what) {
  if (value.is_string()) {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == value.get_ref<const std::string&>()) return i;
    }
  }
  throw LineProblem(fmt::format("unknown {} {}", what, value.dump()));
}

Json ScreenJson(std::pair<int, int> size) {
  return Json::array({size.first, size.second});
}

std::pair<int, int> ReadScreen(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
      !value[1].is_number_integer()) {
    throw LineProblem("\"screen\" must be [width, height]");
  }
  const int width = value[0].get<int>();
  const int height = value[1].get<int>();
  if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide) {
    throw LineProblem(fmt::format("\"screen\" sides must be between 1 and {}, got {}",
                                  kMaxScreenSide, value.dump()));
  }
  return {width, height};
}

// The member that holds the value also names its type, so an int 1 and a float 1 come back as
// different types instead of both as a plain number.
Json SaveJson(const std::vector<engine::PrefEntry>& save) {
  Json entries = Json::array();
  for (const engine::PrefEntry& entry : save) {
    Json item = {{"key", entry.key}};
    if (const int* i = std::get_if<int>(&entry.value)) {
      item["int"] = *i;
    } else if (const float* f = std::get_if<float>(&entry.value)) {
      item["float"] = *f;
    } else {
      item["text"] = std::get<std::string>(entry.value);
    }
    entries.push_back(std::move(item));
  }
  return entries;
}

// The type is taken from the first member that fits, in the order int, float, text. A float may be
// written as a whole number, but an "int" with a fraction does not match.
std::vector<engine::PrefEntry> ReadSave(const Json& value) {
  if (!value.is_array()) throw LineProblem("\"save\" must be a list of stored values");
  std::vector<engine::PrefEntry> save;
  for (const Json& item : value) {
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) {
      throw LineProblem("a stored value must have a \"key\"");
    }
    engine::PrefEntry entry{item["key"].get<std::string>(), 0};
    if (item.contains("int") && item["int"].is_number_integer()) {
      entry.value = item["int"].get<int>();
    } else if (item.contains("float") && item["float"].is_number()) {
      entry.value = item["float"].get<float>();
    } else if (item.contains("text") && item["text"].is_string()) {
      entry.value = item["text"].get<std::string>();
    } else {
      throw LineProblem(
          fmt::format("stored value \"{}\" has no \"int\", \"float\" or \"text\"", entry.key));
    }
    save.push_back(std::move(entry));
  }
  return save;
}

std::int64_t Nanoseconds(RecordingHeader::TimePoint time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// Checks the kind and then the version before the other fields, so a file in another format is
// reported as such rather than by the first field it lacks.
RecordingHeader ReadHeader(const Json& line) {
  const auto kind = line.find("recording");
  if (kind == line.end() || *kind != kKind) {
    throw LineProblem(
        fmt::format("not a recording of this game (no \"recording\": \"{}\")", kKind));
  }
  RecordingHeader header;
  header.version = Number<int>(line, "version", 0, 1e9);
  if (header.version != RecordingHeader::kVersion) {
    throw LineProblem(fmt::format("recording format {}, but this game reads format {}",
                                  header.version, RecordingHeader::kVersion));
  }
  const Json& fingerprint = Field(line, "fingerprint");
  if (!fingerprint.is_string()) throw LineProblem("\"fingerprint\" must be a text");
  header.fingerprint = fingerprint.get<std::string>();
  if (!Field(line, "venue").is_null()) header.venue = Number<int>(line, "venue", 0, 999);
  // The upper bound is 2^64 as a double. The largest seed, 18446744073709551615, rounds to exactly
  // that when compared and so passes, while a larger literal is parsed as a float and fails the
  // whole-number test.
  header.seed = Number<std::uint64_t>(line, "seed", 0, 1.8446744073709552e19);
  header.dev = Flag(line, "dev");
  header.bot = Flag(line, "bot");
  std::tie(header.screenWidth, header.screenHeight) = ReadScreen(Field(line, "screen"));
  header.deviceClock =
      RecordingHeader::TimePoint(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::nanoseconds(Number<std::int64_t>(line, "deviceClock", 0, 9e18))));
  header.utcOffsetMinutes = Number<int>(line, "utcOffsetMinutes", -24 * 60, 24 * 60);
  header.save = ReadSave(Field(line, "save"));
  header.remote = Field(line, "remote");
  if (!header.remote.is_object()) throw LineProblem("\"remote\" must be an object");
  return header;
}

engine::PointerEvent ReadPointer(const Json& value) {
  if (!value.is_array() || value.size() != 4 || !value[1].is_number_integer() ||
      !value[2].is_number() || !value[3].is_number()) {
    throw LineProblem("a pointer event must be [phase, id, x, y]");
  }
  engine::PointerEvent event;
  event.phase = static_cast<engine::PointerPhase>(NameIndex(kPhases, value[0], "pointer phase"));
  event.pointerId = value[1].get<int>();
  if (event.pointerId < 0 || event.pointerId > kMaxPointerId) {
    throw LineProblem(
        fmt::format("pointer id must be between 0 and {}, got {}", kMaxPointerId, event.pointerId));
  }
  event.position = {value[2].get<float>(), value[3].get<float>()};
  if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
    throw LineProblem("a pointer's position must be finite");
  }
  return event;
}

engine::KeyEvent ReadKey(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[1].is_boolean()) {
    throw LineProblem("a key event must be [key, down]");
  }
  return {static_cast<engine::Key>(NameIndex(kKeys, value[0], "key")), value[1].get<bool>()};
}

// A boost is written as [name, index, value], a node as [name] and the other kinds as [name,
// value]; ReadCheat requires exactly these lengths.
Json CheatJson(const DebugCheat& cheat) {
  Json item = Json::array({kCheats[static_cast<std::size_t>(cheat.kind)]});
  if (cheat.kind == DebugCheat::Kind::kBoost) item.push_back(cheat.index);
  if (cheat.kind != DebugCheat::Kind::kBuyNode) item.push_back(cheat.value);
  return item;
}

DebugCheat ReadCheat(const Json& value) {
  if (!value.is_array() || value.empty()) throw LineProblem("a cheat must be [name, ...]");
  DebugCheat cheat;
  cheat.kind = static_cast<DebugCheat::Kind>(NameIndex(kCheats, value[0], "cheat"));
  const std::size_t size = cheat.kind == DebugCheat::Kind::kBoost     ? 3
                           : cheat.kind == DebugCheat::Kind::kBuyNode ? 1
                                                                      : 2;
  // The parser marks non-negative integers as unsigned, so this refuses a negative or fractional
  // index before it is converted to size_t. The value is the last element in both longer forms.
  if (value.size() != size || (size == 3 && !value[1].is_number_unsigned()) ||
      (size > 1 && !value.back().is_number())) {
    throw LineProblem(fmt::format("cheat {} has the wrong values", value.dump()));
  }
  if (size == 3) cheat.index = value[1].get<std::size_t>();
  if (size > 1) cheat.value = value.back().get<float>();
  return cheat;
}

// A missing list means no events, as the recorder leaves out empty ones. `Event` is deduced from
// the reader passed in, and one bad element throws and so rejects the whole line.
template <class Event>
std::vector<Event> ReadEvents(const Json& line, const char* name, Event (*read)(const Json&)) {
  std::vector<Event> events;
  const auto it = line.find(name);
  if (it == line.end()) return events;
  if (!it->is_array()) throw LineProblem(fmt::format("\"{}\" must be a list", name));
  for (const Json& value : *it) events.push_back(read(value));
  return events;
}

RecordedFrame ReadFrame(const Json& line) {
  RecordedFrame frame;
  frame.step = Number<float>(line, "step", 0.0, kMaxStep);
  // Number's bounds include 0, and a tiny positive double can round to 0 as a float, so the stored
  // value is checked.
  if (frame.step <= 0.0f) throw LineProblem("\"step\" must be greater than 0");
  frame.clock = std::chrono::nanoseconds(Number<std::int64_t>(line, "clock", -9e18, 9e18));
  if (const auto screen = line.find("screen"); screen != line.end()) {
    frame.screen = ReadScreen(*screen);
  }
  frame.pointers = ReadEvents(line, "pointers", ReadPointer);
  frame.keys = ReadEvents(line, "keys", ReadKey);
  frame.cheats = ReadEvents(line, "cheats", ReadCheat);
  return frame;
}

}  // namespace

RecordingHeader RecordingHeader::Of(GameHost& host, bool bot) {
  RecordingHeader header;
  header.fingerprint = host.Library() != nullptr ? host.Library()->Fingerprint() : "";
  header.venue = host.Options().venue;
  header.seed = host.Options().seed;
  header.dev = host.Options().dev;
  header.bot = bot;
  header.screenWidth = host.World().GetScreen().Width();
  header.screenHeight = host.World().GetScreen().Height();
  header.deviceClock = host.DeviceTime();
  header.utcOffsetMinutes = LocalUtcOffsetMinutes();
  header.save = host.StartingSave();
  header.remote = host.Sdk().Remote().Fetched();
  return header;
}

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& file, std::string& error) {
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(file));
  if (!recorder->out_) {
    error = file + ": the recording cannot be written";
    return nullptr;
  }
  return recorder;
}

// `out_` opens from the member, because the parameter has been moved from by then; this relies on
// `file_` being declared before `out_`.
InputRecorder::InputRecorder(std::string file) : file_(std::move(file)), out_(file_) {}

InputRecorder::~InputRecorder() = default;

// dump without an indent escapes line breaks inside strings, so one object stays on one line,
// which Load's getline depends on.
void InputRecorder::Write(const Json& line) {
  out_ << line.dump() << '\n';
  out_.flush();
}

// Must run after the frame's events are queued and before the world consumes them, since it copies
// the queues without emptying them.
void InputRecorder::Frame(GameHost& host, bool bot, float step) {
  const engine::Screen& screen = host.World().GetScreen();
  if (!header_) {
    header_ = RecordingHeader::Of(host, bot);
    const RecordingHeader& h = *header_;
    Write({{"recording", kKind},
           {"version", h.version},
           {"fingerprint", h.fingerprint},
           {"venue", h.venue ? Json(*h.venue) : Json(nullptr)},
           {"seed", h.seed},
           {"dev", h.dev},
           {"bot", h.bot},
           {"screen", ScreenJson({h.screenWidth, h.screenHeight})},
           {"deviceClock", Nanoseconds(h.deviceClock)},
           {"utcOffsetMinutes", h.utcOffsetMinutes},
           {"save", SaveJson(h.save)},
           {"remote", h.remote}});
    // Counts as already written, so "screen" appears in a frame line only when the size differs
    // from the last one recorded.
    screen_ = {h.screenWidth, h.screenHeight};
  }
  const engine::Input& input = host.World().GetInput();
  // The clock is a distance from the header's: if the device clock stood at 100 s at the start and
  // is at 102.5 s now, 2500000000 is written.
  Json line = {{"frame", host.World().Time().frameCount},
               {"step", step},
               {"clock", Nanoseconds(host.DeviceTime()) - Nanoseconds(header_->deviceClock)}};
  if (const std::pair<int, int> size{screen.Width(), screen.Height()}; size != screen_) {
    screen_ = size;
    line["screen"] = ScreenJson(size);
  }
  if (!input.QueuedPointers().empty()) {
    Json& pointers = line["pointers"] = Json::array();
    for (const engine::PointerEvent& e : input.QueuedPointers()) {
      pointers.push_back(
          {kPhases[static_cast<std::size_t>(e.phase)], e.pointerId, e.position.x, e.position.y});
    }
  }
  if (!input.QueuedKeys().empty()) {
    Json& keys = line["keys"] = Json::array();
    for (const engine::KeyEvent& e : input.QueuedKeys()) {
      keys.push_back({kKeys[static_cast<std::size_t>(e.key)], e.down});
    }
  }
  if (!cheats_.empty()) {
    Json& cheats = line["cheats"] = Json::array();
    for (const DebugCheat& cheat : cheats_) cheats.push_back(CheatJson(cheat));
    cheats_.clear();
  }
  Write(line);
}

// Does nothing on a second call or before any frame, as a closing line without a header could not
// be read. `frame` must be the next frame's number: after frames 0 to 99 Load expects 100.
void InputRecorder::Quit(std::int64_t frame) {
  if (quit_ || !header_) return;
  quit_ = true;
  Write({{"frame", frame}, {"quit", true}});
}

std::shared_ptr<const InputRecording> InputRecording::Load(const std::string& file,
                                                           std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": the recording cannot be read";
    return nullptr;
  }
  auto recording = std::make_shared<InputRecording>();
  recording->file_ = file;
  std::string text;
  long long number = 0;
  bool header = false;
  try {
    while (std::getline(in, text)) {
      ++number;
      if (text.empty()) continue;
      if (recording->closed_) throw LineProblem("a line after the game was closed");
      const Json line = Json::parse(text, nullptr, false);
      if (line.is_discarded() || !line.is_object()) throw LineProblem("not a JSON object");
      if (!header) {
        recording->header_ = ReadHeader(line);
        header = true;
        continue;
      }
      // Frames must run 0, 1, 2 without gaps, so a frame's number is also its index in `frames_`,
      // the index Apply takes.
      const auto expected = static_cast<std::int64_t>(recording->frames_.size());
      const auto frame = Number<std::int64_t>(line, "frame", 0, 9e18);
      if (frame != expected) {
        throw LineProblem(fmt::format("frame {} where frame {} was due", frame, expected));
      }
      if (line.contains("quit")) {
        recording->closed_ = Flag(line, "quit");
        continue;
      }
      recording->frames_.push_back(ReadFrame(line));
      recording->frames_.back().frame = frame;
    }
  } catch (const LineProblem& problem) {
    error = fmt::format("{}:{}: {}", file, number, problem.what());
    return nullptr;
  } catch (const Json::exception& problem) {
    error = fmt::format("{}:{}: {}", file, number, problem.what());
    return nullptr;
  }
  if (!header) {
    error = file + ": an empty recording (no header line)";
    return nullptr;
  }
  return recording;
}

// Only sets the frame up: the caller must then run it with the returned step. An index past the
// end throws from at().
float InputRecording::Apply(std::size_t index, GameHost& host,
                            render::DebugOverlayModel& overlay) const {
  const RecordedFrame& frame = frames_.at(index);
  engine::World& world = host.World();
  if (frame.screen) world.GetScreen().SetSize(frame.screen->first, frame.screen->second);
  // Worked out from the header's start each time instead of added up, so rounding in the cast does
  // not build up over frames.
  host.SetDeviceTime(header_.deviceClock +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(frame.clock));
  for (const DebugCheat& cheat : frame.cheats) overlay.Apply(cheat);
  engine::Input& input = world.GetInput();
  for (const engine::PointerEvent& e : frame.pointers) input.QueuePointer(e);
  for (const engine::KeyEvent& e : frame.keys) input.QueueKey(e);
  return frame.step;
}

// Loads before it touches any option, so a failure leaves `options` as they were. A recording
// without a closing line is still replayed, with a warning.
bool PrepareReplay(SimOptions& options, std::string& error) {
  auto recording = InputRecording::Load(options.replayFile, error);
  if (!recording) return false;
  if (!recording->Closed()) {
    engine::Log::Warning(fmt::format(
        "{} stops short of the game being closed (a crash?): its {} frame(s) are replayed",
        options.replayFile, recording->Frames().size()));
  }
  const RecordingHeader& header = recording->Header();
  options.run.venue = header.venue;
  options.run.seed = header.seed;
  options.run.dev = header.dev;
  // From here on, what the recording already holds or fixes is switched off; a bot left on would
  // add its taps to the recorded ones.
  options.run.realDeviceClock = false;
  options.bot = false;
  options.boosts.clear();
  options.run.remoteFile.clear();  // its values are in the recording
  options.run.sceneFile.clear();
  options.run.awaySeconds = 0.0;
  options.run.replay = std::move(recording);
  // `header` refers into the recording, which the move above handed to `options.run.replay`
  // without destroying it, so it is still valid.
  UseUtcOffset(header.utcOffsetMinutes);
  return true;
}

// tm_gmtoff is in seconds east of UTC and includes daylight saving in force now: 19800 gives 330
// for UTC+5:30.
int LocalUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

// Replaces TZ for the whole process, so it must not run while other threads read the environment.
void UseUtcOffset(int minutes) {
  // POSIX zones count west of UTC as positive.
  const int west = -minutes;
  // 330 minutes east gives west = -330 and the zone "REC-05:30"; -300 gives "REC+05:00". No
  // daylight saving rule follows the offset, so it holds all year.
  const std::string zone = fmt::format("REC{}{:02}:{:02}", west < 0 ? "-" : "+",
                                       std::abs(west) / 60, std::abs(west) % 60);
  setenv("TZ", zone.c_str(), 1);
  // localtime_r need not look at TZ again by itself, so the new zone is loaded here.
  tzset();
}

}  // namespace bistro::app
