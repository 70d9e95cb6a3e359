/*
 * Plays a game while recording its input, replays the recording and demands the same report and
 * the same save. The fixture's PlayRecorded and Replay do the two halves on separate save files in
 * one scratch directory, and the steps kept by the first are checked against the time the second
 * saw pass. Other tests rewrite recordings by hand to see a foreign fingerprint, damaged lines and
 * conflicting flags refused. The last one runs the game's binary in a window and compares the
 * files it leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_run.h"
#include "app/input_recording.h"
#include "app/paths.h"
#include "app/sim_report.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/screen/screen.h"
#include "render/debug_overlay_model.h"
#include "render/input_feed.h"
#include "tests/support/run_bistro.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sdl_events.h"

namespace bistro::app {
namespace {

namespace fs = std::filesystem;
using test_support::KeyPress;
using test_support::MouseButton;
using test_support::MouseMotion;
using test_support::RunBistro;

// The newline at the end of the file adds no empty line, so the number of lines can be compared
// exactly. A file that cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << '\n';
}

// Values are compared as JSON text, which keeps their types apart: an integer 1 becomes "1" while
// a floating-point 1 becomes "1.0".
std::map<std::string, std::string> SaveValues(const fs::path& file) {
  std::map<std::string, std::string> values;
  const engine::SqlitePrefs prefs(file);
  for (const engine::PrefEntry& entry : prefs.Entries()) {
    std::visit([&](const auto& value) { values[entry.key] = nlohmann::json(value).dump(); },
               entry.value);
  }
  return values;
}

// The report without the wall-clock time, which no two runs share.
nlohmann::json Figures(const SimReport& report) {
  nlohmann::json figures = report.ToJson();
  figures.erase("realSeconds");
  return figures;
}

class ReplayTest : public ::testing::Test {
 protected:
  // Long enough for every scripted event in PlayRecorded, the latest named frame being 1000. The
  // recording's closing line carries this number too.
  static constexpr int kFrames = 1500;

  // Callers name different save files for the played and the replayed game, so that neither starts
  // from what the other stored.
  SimOptions Options(const std::string& save) const {
    SimOptions options;
    options.run.contentDir = DefaultContentDir().string();
    options.run.saveFile = (scratch / save).string();
    options.run.venue = 0;
    options.run.seed = 5;
    options.progress = false;
    return options;
  }

  // Plays as the window does, a frame at a time on uneven steps and the machine's clock,
  // the bot at the joystick and a hand on the mouse and keys, fed through the window's
  // input feed on a screen of the window's size; the recording goes to `recording`.
  SimReport PlayRecorded(const fs::path& recording) {
    SimOptions options = Options("played.db");
    options.run.realDeviceClock = true;
    // With no time limit, the frame loop below decides when the game ends.
    options.seconds = std::numeric_limits<double>::infinity();
    options.bot = true;
    options.recordFile = recording.string();
    SimReport report;
    HeadlessRun run(options);
    std::vector<std::string> errors;
    EXPECT_TRUE(run.Start(errors)) << (errors.empty() ? "" : errors.front());
    engine::World& world = run.Host().World();
    world.GetScreen().SetSize(540, 1170);
    render::InputFeed feed(world.GetInput());
    render::DebugOverlayModel overlay(world, run.Host().Library()->Assets());
    // Cheats do not pass through the input feed, so they are handed to the recording separately.
    const engine::Subscription cheats =
        overlay.OnCheat([&run](const render::DebugCheat& cheat) { run.RecordCheat(cheat); });
    feed.SetMapping(render::ScreenMapping{{540.0f, 1170.0f}, {540.0f, 1170.0f}});
    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame == 900) world.GetScreen().SetSize(600, 1200);
      // Events are fed before the frame runs and so belong to that frame's line. The button goes
      // down at frames 150, 350 and so on to 1350, and comes up ten frames later, so no press is
      // left open at the end.
      if (frame % 200 == 150) feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 900));
      if (frame % 200 == 155) feed.Handle(MouseMotion(300, 850));
      if (frame % 200 == 160) feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, 300, 850));
      if (frame % 300 == 10) feed.Handle(KeyPress(SDL_KEYDOWN, SDLK_w));
      if (frame % 300 == 40) feed.Handle(KeyPress(SDL_KEYUP, SDLK_w));
      // Every third frame takes 1/30 s and the others 1/60 s plus 0 to 4 ms: frame 4 takes about
      // 20.7 ms, frame 5 about 16.7 ms. A replay on a fixed step would drift from this.
      steps.push_back(frame % 3 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f + 0.001f * (frame % 5));
      EXPECT_TRUE(run.Frame(steps.back(), errors)) << (errors.empty() ? "" : errors.front());
      // The overlay's cheats come between frames, as the window draws it.
      if (frame == 600) {
        // Frame 600 has already run here, so these two cheats are recorded with frame 601.
        EXPECT_TRUE(overlay.AddMoney());
        EXPECT_NE(overlay.BuyNextNode(), nullptr);
      }
      // For a hundred frames the game runs at triple speed, while the real time checked after the
      // replay must still be the plain sum of the steps.
      if (frame == 700) overlay.SetTimeScale(3.0f);
      if (frame == 800) overlay.SetTimeScale(1.0f);
      if (frame == 1000) {
        EXPECT_TRUE(overlay.Boost(0, 30.0f));
      }
    }
    EXPECT_TRUE(run.Playing());
    run.Report(report);
    return report;
  }

  // Replays `recording` headless as `bistro sim --replay` does; `realTime` gets the real
  // time the replayed game saw pass, `deviceTime` the device clock at its end.
  SimReport Replay(const fs::path& recording, double& realTime,
                   engine::WallClock::TimePoint& deviceTime) {
    SimOptions options = Options("replayed.db");
    // The recording decides the venue, so none may be given beside it.
    options.run.venue.reset();
    options.seconds = std::numeric_limits<double>::infinity();
    options.replayFile = recording.string();
    std::string error;
    // Has to come before the HeadlessRun is made, since the run is built from these options.
    EXPECT_TRUE(PrepareReplay(options, error)) << error;
    SimReport report;
    HeadlessRun run(options);
    std::vector<std::string> errors;
    EXPECT_TRUE(run.Start(errors)) << (errors.empty() ? "" : errors.front());
    // With no time limit set, the loop ends when the recording does or when a step fails; the
    // check after it tells the two apart.
    while (run.Step(60, errors)) {
    }
    EXPECT_FALSE(run.Failed()) << (errors.empty() ? "" : errors.front());
    realTime = run.Host().World().Time().realtimeSinceStartup;
    deviceTime = run.Host().DeviceTime();
    run.Report(report);
    return report;
  }

  const test_support::ScratchDir scratch;
  // The step of each played frame in order, filled by PlayRecorded and summed once the replay is
  // done.
  std::vector<float> steps;
};

// Plays first, then checks the recording's lines, and only then replays it, so a failure shows
// whether the recording or the replay went wrong.
TEST_F(ReplayTest, ReplayArrivesAtThePlayedGamesReportAndSave) {
  const fs::path recording = scratch / "rec.jsonl";
  const SimReport played = PlayRecorded(recording);
  // Two idle games would match too easily, so the bot must have bought something.
  ASSERT_GT(played.upgradesBought, 0) << "the bot should have played";

  // The recording holds the window's size change, the hand's events among the bot's and
  // the cheats.
  const std::vector<std::string> lines = ReadLines(recording);
  // The header takes index 0, which puts frame n at index n + 1: the resize of frame 900 is at
  // 901, the key pressed at frame 10 is at 11 and the cheats of frame 601 are at 602.
  ASSERT_EQ(lines.size(), kFrames + 2u);  // header, frames, the close
  EXPECT_EQ(nlohmann::json::parse(lines.front())["screen"], nlohmann::json::array({540, 1170}));
  EXPECT_EQ(nlohmann::json::parse(lines[901])["screen"], nlohmann::json::array({600, 1200}));
  EXPECT_EQ(nlohmann::json::parse(lines[11])["keys"], nlohmann::json::parse(R"([["w", true]])"));
  EXPECT_EQ(nlohmann::json::parse(lines[602])["cheats"],
            nlohmann::json::parse(R"([["money", 1000.0], ["node"]])"));
  EXPECT_EQ(nlohmann::json::parse(lines.back()),
            nlohmann::json::parse(R"({"frame": 1500, "quit": true})"));

  double realTime = 0.0;
  engine::WallClock::TimePoint deviceTime;
  const SimReport replayed = Replay(recording, realTime, deviceTime);
  EXPECT_EQ(Figures(replayed), Figures(played));
  EXPECT_EQ(SaveValues(scratch / "replayed.db"), SaveValues(scratch / "played.db"));

  // Each recorded frame took its own step.
  double stepped = 0.0;
  // Each float is widened before it is added; a sum kept in float would round differently and miss
  // the comparison below.
  for (const float step : steps) stepped += step;
  EXPECT_DOUBLE_EQ(realTime, stepped);
  EXPECT_EQ(replayed.frames, kFrames);

  // The last frame saw the machine's clock as the played game read it.
  const auto nanoseconds = [](const nlohmann::json& line, const char* key) {
    // Read as a 64-bit integer because nanoseconds since an epoch can exceed what a double holds
    // exactly.
    return std::chrono::nanoseconds(line[key].get<std::int64_t>());
  };
  const auto header = nlohmann::json::parse(lines.front());
  // The last line is the close, so the last frame, 1499, is the one before it.
  const auto last = nlohmann::json::parse(lines[lines.size() - 2]);
  EXPECT_GT(nanoseconds(last, "clock"), std::chrono::milliseconds(0));
  // The header holds the device clock at the start and each frame its offset from there, so the
  // two add up to the time the replay ended on.
  EXPECT_EQ(deviceTime.time_since_epoch(),
            nanoseconds(header, "deviceClock") + nanoseconds(last, "clock"));
}

TEST_F(ReplayTest, AnotherBuildOfTheContentIsRefusedNamingBothHashes) {
  const fs::path recording = scratch / "rec.jsonl";
  {
    // The inner scope destroys the run before the recording is read back and rewritten.
    SimOptions options = Options("played.db");
    options.seconds = 0.5;
    options.recordFile = recording.string();
    HeadlessRun run(options);
    std::vector<std::string> errors;
    ASSERT_TRUE(run.Start(errors));
    while (run.Step(60, errors)) {
    }
  }
  std::vector<std::string> lines = ReadLines(recording);
  nlohmann::json header = nlohmann::json::parse(lines.front());
  // Taken from the recording and not written out here, so the test survives changes to the
  // content.
  const std::string shipped = header["fingerprint"];
  // Nothing but the fingerprint changes; the frames stay as recorded, so the refusal can only be
  // about the content.
  header["fingerprint"] = "0123456789abcdef";
  lines.front() = header.dump();
  WriteLines(recording, lines);

  const fs::path save = scratch / "replayed.db";
  const auto result = RunBistro("sim --replay " + recording.string() + " --save " + save.string() +
                                " --report " + (scratch / "r.json").string());
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find("0123456789abcdef"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(shipped), std::string::npos) << result.output;
  EXPECT_FALSE(fs::exists(save)) << "nothing is saved";
  EXPECT_FALSE(fs::exists(scratch / "r.json")) << "nothing is reported";
}

TEST_F(ReplayTest, ADamagedLineIsNamedByItsNumber) {
  // Passes the loader although "f" matches no content: the cases below get as far as their later
  // lines, so loading does not compare the fingerprint.
  const std::string header =
      R"({"recording": "bistro input", "version": 1, "fingerprint": "f", "venue": 0, "seed": 1,)"
      R"( "dev": false, "bot": false, "screen": [540, 1170], "deviceClock": 0,)"
      R"( "utcOffsetMinutes": 0, "save": [], "remote": {}})";
  const std::string frame0 = R"({"frame": 0, "step": 0.02, "clock": 0})";
  struct Case {
    std::vector<std::string> lines;
    // What follows the file's path in the error, beginning with the line's number counted from 1.
    // With the header and frame 0 in front, a bad third line gives ":3:".
    std::string problem;
  };
  const std::vector<Case> cases = {
      {{header, frame0, R"({"frame": 1, "step": 0.02, "clock": 5)"}, ":3: not a JSON object"},
      {{header, frame0, R"({"frame": 1, "step": "fast", "clock": 5})"},
       ":3: \"step\" must be a number"},
      {{header, frame0, R"({"frame": 1, "step": 0, "clock": 5})"},
       ":3: \"step\" must be greater than 0"},
      {{header, R"({"frame": 1, "step": 0.02, "clock": 5})"}, ":2: frame 1 where frame 0 was due"},
      {{header, frame0, R"({"frame": 1, "step": 0.02, "clock": 5, "keys": [["tab", true]]})"},
       ":3: unknown key \"tab\""},
      {{header, frame0,
        R"({"frame": 1, "step": 0.02, "clock": 5, "pointers": [["down", 12, 1, 2]]})"},
       ":3: pointer id must be between 0 and 9, got 12"},
      {{header, frame0, R"({"frame": 1, "quit": true})", frame0},
       ":4: a line after the game was closed"},
      {{R"({"recording": "bistro input", "version": 2})"},
       ":1: recording format 2, but this game reads format 1"},
  };
  // Each case overwrites this one file, and the binary run after the loop reads what the last case
  // left, the header of format 2. A case added at the end would change what that run reports.
  const fs::path file = scratch / "damaged.jsonl";
  for (const Case& c : cases) {
    WriteLines(file, c.lines);
    std::string error;
    EXPECT_EQ(InputRecording::Load(file.string(), error), nullptr) << c.problem;
    EXPECT_EQ(error, file.string() + c.problem);
  }

  const auto result =
      RunBistro("sim --replay " + file.string() + " --save " + (scratch / "s.db").string());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find(file.string() + ":1: recording format 2"), std::string::npos)
      << result.output;
  EXPECT_FALSE(fs::exists(scratch / "s.db"));
}

TEST_F(ReplayTest, FlagsThatTheRecordingDecidesAreRefusedBesideIt) {
  const fs::path file = scratch / "rec.jsonl";
  // An empty object is no recording, so the expected message shows that the flags are checked
  // before the file's contents are complained about.
  WriteLines(file, {"{}"});
  for (const char* flag : {"--seed 3", "--venue 1", "--bot", "--away 10"}) {
    const auto result = RunBistro("sim --replay " + file.string() + " " + flag);
    EXPECT_EQ(result.exitCode, 2) << flag;
    EXPECT_NE(result.output.find("cannot go with --replay"), std::string::npos)
        << flag << ": " << result.output;
  }
  // Without a recording to end the run, its length has to be given.
  EXPECT_NE(RunBistro("sim --report x.json").output.find("--seconds is required"),
            std::string::npos);
}

// The same through the game's binary: a window on a virtual display, played by the bot and
// recorded, then replayed headless.
TEST(ReplayWindowTest, AWindowRunReplaysToItsOwnReportAndSave) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const test_support::ScratchDir scratch;
  const std::string dir = scratch.Path().string();
  // The graphics driver's own leaks are the window smoke test's to sort out.
  const auto played = RunBistro(
      "play --venue 0 --bot --frames 600 --record " + dir + "/rec.jsonl --save " + dir +
          "/s1.db --report " + dir + "/r1.json",
      "BISTRO_AUDIO=silent ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 540x1170x24'");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  // A successful exit does not prove that a window opened, so the output is searched as well.
  ASSERT_EQ(played.output.find("headless"), std::string::npos) << "no window: " << played.output;
  const auto replayed = RunBistro("sim --replay " + dir + "/rec.jsonl --save " + dir +
                                  "/s2.db --report " + dir + "/r2.json");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;

  // Drops the wall-clock time as Figures does, but from the report files that the two processes
  // wrote.
  const auto report = [&](const char* name) {
    std::ifstream in(dir + "/" + name);
    nlohmann::json json = nlohmann::json::parse(in);
    json.erase("realSeconds");
    return json;
  };
  EXPECT_EQ(report("r2.json"), report("r1.json"));
  EXPECT_EQ(report("r1.json")["frames"], 600);
  EXPECT_EQ(SaveValues(dir + "/s2.db"), SaveValues(dir + "/s1.db"));
}

}  // namespace
}  // namespace bistro::app
