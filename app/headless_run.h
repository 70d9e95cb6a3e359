#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/game_host.h"
#include "app/input_recording.h"
#include "app/options.h"
#include "app/sim_adverts.h"
#include "app/sim_economy.h"
#include "app/sim_quests.h"
#include "app/sim_report.h"
#include "app/sim_stalls.h"
#include "app/sim_venues.h"
#include "engine/log/log.h"

namespace bistro::app {

class BootTimeline;
class SimStats;

// One game from start to report, advanced a few frames at a time, so that several can run
// side by side in one process: each step runs inside its own world, and the errors and
// warnings it reports are those logged while it ran. Headless runs take fixed steps, or a
// recording's; the window drives it a frame at a time with the real steps.
class HeadlessRun {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // A game that is not ready after this many frames (a minute) counts as failed.
  static constexpr int kLoadFrameLimit = 3600;

  explicit HeadlessRun(SimOptions options);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Starts the host. False with the reasons in `errors` when the game cannot start.
  bool Start(std::vector<std::string>& errors);

  // Runs up to `frames` frames: the boot and loads until the venue is ready (the boosts
  // start then), then the game time asked for. False once nothing is left to run, or the
  // run failed (the reasons then in `errors`).
  bool Step(int frames, std::vector<std::string>& errors);
  // Runs one frame of `step` seconds, whatever the game time asked for. False when the
  // run failed.
  bool Frame(float step, std::vector<std::string>& errors);
  bool Failed() const { return failed_; }
  // Game seconds run since the venue was ready.
  double GameSecondsRun() const;
  const SimOptions& Options() const { return options_; }
  // The game, once started.
  GameHost& Host() { return *host_; }
  // The venue is ready and play has begun.
  bool Playing() const { return playing_; }
  // A recorded run keeps the window's debug cheats with the next frame.
  void RecordCheat(const render::DebugCheat& cheat) {
    if (recorder_) recorder_->Cheat(cheat);
  }

  // The figures of the run so far.
  void Report(SimReport& report);

 private:
  // One frame of the boot and loads, or of play.
  bool RunFrame(float step, std::vector<std::string>& errors);
  bool LoadFrame(float step, std::vector<std::string>& errors);
  // Before every frame: a replay's step and events go in, a recording takes them down.
  float NextStep(float step);
  bool ReplayOver() const;
  bool BeginPlay(std::vector<std::string>& errors);
  // After every frame of play.
  void Watch();
  // After every frame: the loads and the figures of the venue in play.
  void FollowVenues();

  // Adds what is logged during its life to the run's counts.
  class LogTally {
   public:
    explicit LogTally(engine::Log::Counts& total)
        : total_(total), before_(engine::Log::GetCounts()) {}
    ~LogTally();
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

   private:
    engine::Log::Counts& total_;
    engine::Log::Counts before_;
  };

  SimOptions options_;
  std::chrono::steady_clock::time_point wallStart_;
  engine::Log::Counts logged_;
  std::vector<TimelineEntry> timeline_;
  std::vector<std::string> services_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<BootTimeline> timelineWatch_;
  SimStats* stats_ = nullptr;
  std::unique_ptr<AdvertTally> adverts_;
  StallWatch stalls_;
  QuestWatch quests_;
  VenueLog venues_;
  EconomyWatch economy_;
  int venueLoadsSeen_ = 0;
  std::int64_t progressSeen_ = 0;
  std::optional<Bot> bot_;
  std::unique_ptr<InputRecorder> recorder_;
  std::size_t replayed_ = 0;                                  // recorded frames replayed
  std::unique_ptr<render::DebugOverlayModel> replayOverlay_;  // does a replay's cheats
  int loadFrames_ = 0;
  bool playing_ = false;
  bool failed_ = false;
  double start_ = 0.0;
};

}  // namespace bistro::app
