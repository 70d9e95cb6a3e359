#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bistro::app {

class InputRecording;

// The highest level index a run may be asked for; the content may hold fewer.
inline constexpr int kMaxVenue = 999;

// Flags shared by the commands that run the game.
struct RunOptions {
  std::string contentDir;
  std::string saveFile;
  std::string remoteFile;  // remote configuration values (JSON), optional
  std::string sceneFile;   // run this scene instead of the build list's boot scene
  std::optional<int> venue;
  std::uint64_t seed = 1;
  bool dev = false;
  // The device's calendar clock: the machine's own (window games), or one that starts at
  // the true time and moves with game time (headless runs and tests), so that a run's
  // result hangs only on how much time passed, never on when it ran.
  bool realDeviceClock = false;
  // Virtual clock only: seconds it is moved forward before the boot, as though the game
  // had been closed that long.
  double awaySeconds = 0.0;
  // A replay: the game starts from the recording's content, save, remote values and
  // device clock, and takes its steps and events.
  std::shared_ptr<const InputRecording> replay;
};

struct SimOptions {
  RunOptions run;
  double seconds = 60.0;
  std::string reportFile;
  bool bot = false;
  bool progress = true;
  // Writes "progress SECONDS", the game seconds run, as a line on stdout every half second
  // of real time: how a sweep follows its runs.
  bool progressLines = false;
  // Boosters started once the venue is ready: "NAME:SECONDS" (the booster asset's name or
  // title).
  std::vector<std::string> boosts;
  // Adds the economy's figures to the report every this many game seconds.
  std::optional<double> sampleSeconds;
  // Window runs: write the picture after `frames` frames and stop (a PNG file).
  std::string screenshotFile;
  // Window runs: stop after this many frames.
  std::optional<int> frames;
  // Window runs: the window's size in screen pixels; a phone's portrait by default.
  std::optional<int> windowWidth;
  std::optional<int> windowHeight;
  // Window runs: the share of the window's size the venue is drawn at (canvases are drawn
  // at full size); less than 1 spares a software renderer on a large window.
  std::optional<float> renderScale;
  // Write every input event, with its frame and step, here (a recording).
  std::string recordFile;
  // Headless runs: replay this recording (see RunOptions::replay once it is read).
  std::string replayFile;
};

// `bistro sweep`: many seeded sims side by side, each a process of its own.
struct SweepOptions {
  // What every run is given: content, remote values, venue, development build, time away.
  RunOptions run;
  int seeds = 1;
  std::optional<int> jobs;  // runs at once; the machine's cores by default
  double seconds = 60.0;
  bool bot = false;
  std::vector<std::string> boosts;
  // The runs' sample period; by default one that gives about a hundred samples a run.
  std::optional<double> sampleSeconds;
  std::string outDir;
  bool progress = true;
};

}  // namespace bistro::app
