#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "render/debug_overlay_model.h"

namespace bistro::app {

class GameHost;

// A played game's input, one JSON object a line: first the header (what the game started
// from), then one line per frame with its step, the device clock and the events the frame
// applied, and a last line when the game was closed. Replayed on the same content, the
// same steps and the same events make the same game.
struct RecordingHeader {
  static constexpr int kVersion = 1;
  using TimePoint = std::chrono::system_clock::time_point;

  int version = kVersion;
  std::string fingerprint;   // of the content the game loaded
  std::optional<int> venue;  // none: the stored level
  std::uint64_t seed = 1;
  bool dev = false;
  bool bot = false;  // the bot's taps are among the events; a replay does not run it
  int screenWidth = 0;
  int screenHeight = 0;
  TimePoint deviceClock;  // at the start
  int utcOffsetMinutes = 0;
  std::vector<engine::PrefEntry> save;               // the save as the game opened it
  nlohmann::json remote = nlohmann::json::object();  // remote values applied

  // What `host` started from; the screen is the world's at this moment.
  static RecordingHeader Of(GameHost& host, bool bot);
};

struct RecordedFrame {
  std::int64_t frame = 0;
  float step = 0.0f;                          // the frame's real time step
  std::chrono::nanoseconds clock{0};          // the device clock, from the header's start
  std::optional<std::pair<int, int>> screen;  // the screen's new size, when it changed
  std::vector<engine::PointerEvent> pointers;
  std::vector<engine::KeyEvent> keys;
  // The debug overlay's cheats, done after the frame before.
  std::vector<render::DebugCheat> cheats;
};

// Writes a recording as the game runs: a line per frame, flushed at once, so that a
// crash loses at most the frame it happened in.
class InputRecorder {
 public:
  // Null with `error` set when the file cannot be written.
  static std::unique_ptr<InputRecorder> Open(const std::string& file, std::string& error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Before every frame: what the frame is about to apply. The first call writes the
  // header too.
  void Frame(GameHost& host, bool bot, float step);
  // A cheat done between frames; it goes with the next frame.
  void Cheat(const render::DebugCheat& cheat) { cheats_.push_back(cheat); }
  // The game was closed before this frame; writes the last line.
  void Quit(std::int64_t frame);

 private:
  explicit InputRecorder(std::string file);
  void Write(const nlohmann::json& line);

  std::string file_;
  std::ofstream out_;
  std::optional<RecordingHeader> header_;
  std::pair<int, int> screen_{0, 0};
  std::vector<render::DebugCheat> cheats_;
  bool quit_ = false;
};

// A recording read back whole, every line checked before anything runs.
class InputRecording {
 public:
  // Null with the problem in `error` ("file:line: problem") when the file cannot be read
  // or a line is damaged.
  static std::shared_ptr<const InputRecording> Load(const std::string& file, std::string& error);

  const std::string& File() const { return file_; }
  const RecordingHeader& Header() const { return header_; }
  const std::vector<RecordedFrame>& Frames() const { return frames_; }
  // Whether the game was closed, rather than stopped short (a crash).
  bool Closed() const { return closed_; }

  // Puts frame `index` into the game on its way: the screen, the device clock, the
  // cheats (through `overlay`, as the window's overlay does them) and the events, queued as
  // the window queues them. The frame's step.
  float Apply(std::size_t index, GameHost& host, render::DebugOverlayModel& overlay) const;

 private:
  std::string file_;
  RecordingHeader header_;
  std::vector<RecordedFrame> frames_;
  bool closed_ = false;
};

// Reads `options.replayFile` and sets the options to start where the recording started:
// its venue, seed and flags, its save and clock, local time at its offset from UTC; the
// bot's taps are in it, so the bot does not play. False with the problem in `error`.
bool PrepareReplay(SimOptions& options, std::string& error);

// The machine's offset from UTC now, in minutes.
int LocalUtcOffsetMinutes();
// Makes local time the recording's: a fixed offset from UTC.
void UseUtcOffset(int minutes);

}  // namespace bistro::app
