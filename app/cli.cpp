/*
 * Turns the argument list into one command's options and hands them to the function that runs it,
 * whose result becomes the exit code. Flags are bound to locals of RunCommandLine and filled
 * during the parse; numbers with a range arrive as texts and are converted afterwards. A wrong
 * first word is caught before the parser sees it, while checks that span several flags come after
 * the parse. A bad number or a refused combination prints one line on stderr and ends with
 * kExitUsage before any command starts.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <array>
#include <iostream>
#include <limits>
#include <string_view>

#include "app/commands.h"
#include "app/number_flag.h"
#include "app/paths.h"
#include "app/sweep.h"
#include "engine/log/log.h"

namespace bistro::app {

namespace {

// Each bound is given as a number and again as text, so a change to one needs the other, and the
// help texts below that quote it.
constexpr FlagRange kSecondsRange{0.0, 1e7, "0", "1e7"};
// The trailing true stands on the ranges whose parsed value is cast to int below; the others stay
// fractional.
constexpr FlagRange kFramesRange{1.0, 1e7, "1", "1e7", true};
constexpr FlagRange kWindowSideRange{100.0, 8000.0, "100", "8000", true};
// The text "999" does not follow kMaxVenue when the constant changes.
constexpr FlagRange kVenueRange{0.0, kMaxVenue, "0", "999", true};
constexpr FlagRange kAwayRange{0.0, 1e9, "0", "1e9"};
constexpr FlagRange kSampleRange{1.0, 1e7, "1", "1e7"};
constexpr FlagRange kRenderScaleRange{0.25, 1.0, "0.25", "1"};
constexpr FlagRange kSeedsRange{1.0, 10000.0, "1", "10000", true};
constexpr FlagRange kJobsRange{1.0, 1024.0, "1", "1024", true};

// Must name the same commands as the add_subcommand calls in RunCommandLine: one registered there
// but absent here is refused as unknown before the parse.
constexpr std::array<std::string_view, 6> kCommands = {"play",     "sim",  "sweep",
                                                       "validate", "save", "types"};
constexpr std::array<std::string_view, 1> kSaveCommands = {"dump"};

// Numbers are taken as texts and read here, so that every one is finite and in its range
// and a wrong one gets a plain message.
struct NumberTexts {
  // An empty text means the flag was not given, and the option then keeps its default.
  std::string venue;
  std::string seconds;
  std::string frames;
  std::string away;
  std::string size;
  std::string sample;
  std::string renderScale;
};

// A first word that is not a command (or a second one that is not a save command) gets
// a plain message instead of the parser's "not expected".
std::optional<std::string> UnknownCommand(int argc, char** argv) {
  const auto known = [](const auto& names, std::string_view word) {
    return std::find(names.begin(), names.end(), word) != names.end();
  };
  // No word at all, or a leading flag such as --help, is left to the parser.
  if (argc < 2 || argv[1][0] == '-') return std::nullopt;
  if (!known(kCommands, argv[1])) return "unknown command " + std::string(argv[1]);
  // Only the word right after save is looked at: "save dmp" is refused here, while a bare "save"
  // goes on to the parser, which demands a subcommand.
  if (std::string_view(argv[1]) == "save" && argc > 2 && argv[2][0] != '-' &&
      !known(kSaveCommands, argv[2])) {
    return "unknown command save " + std::string(argv[2]);
  }
  return std::nullopt;
}

// Reads the number texts given into `options`; false with the message in `error`.
bool ReadNumbers(const NumberTexts& texts, SimOptions& options, std::string& error) {
  // The first bad text ends the reading, so on false the options may be half filled; the callers
  // exit without using them.
  if (!texts.venue.empty()) {
    const auto venue = ParseFlagNumber("--venue", texts.venue, kVenueRange, error);
    if (!venue) return false;
    options.run.venue = static_cast<int>(*venue);
  }
  if (!texts.seconds.empty()) {
    const auto seconds = ParseFlagNumber("--seconds", texts.seconds, kSecondsRange, error);
    if (!seconds) return false;
    options.seconds = *seconds;
  }
  if (!texts.frames.empty()) {
    const auto frames = ParseFlagNumber("--frames", texts.frames, kFramesRange, error);
    if (!frames) return false;
    options.frames = static_cast<int>(*frames);
  }
  if (!texts.size.empty()) {
    // WIDTHxHEIGHT, each side a whole number of pixels.
    const std::size_t x = texts.size.find_first_of("xX");
    if (x == std::string::npos) {
      error = "--size must be WIDTHxHEIGHT, as in 540x1170";
      return false;
    }
    // The first x splits the text: 540x1170 has it at index 3, giving "540" and "1170". A second x
    // is not looked for, so 540x11x70 hands "11x70" to the height's check.
    const auto width =
        ParseFlagNumber("--size width", texts.size.substr(0, x), kWindowSideRange, error);
    if (!width) return false;
    const auto height =
        ParseFlagNumber("--size height", texts.size.substr(x + 1), kWindowSideRange, error);
    if (!height) return false;
    options.windowWidth = static_cast<int>(*width);
    options.windowHeight = static_cast<int>(*height);
  }
  if (!texts.renderScale.empty()) {
    const auto scale =
        ParseFlagNumber("--render-scale", texts.renderScale, kRenderScaleRange, error);
    if (!scale) return false;
    options.renderScale = static_cast<float>(*scale);
  }
  if (!texts.away.empty()) {
    const auto away = ParseFlagNumber("--away", texts.away, kAwayRange, error);
    if (!away) return false;
    options.run.awaySeconds = *away;
  }
  if (!texts.sample.empty()) {
    const auto sample = ParseFlagNumber("--sample", texts.sample, kSampleRange, error);
    if (!sample) return false;
    options.sampleSeconds = *sample;
  }
  return true;
}

// Flags of the commands that run the game.
void AddRunFlags(CLI::App& command, RunOptions& run, NumberTexts& numbers) {
  // The parser keeps references to run and numbers and writes through them during the parse, so
  // both must live until it is over.
  command.add_option("--content", run.contentDir, "content folder")->check(CLI::ExistingDirectory);
  // Unlike the content folder and the remote file, this path is not required to exist.
  command.add_option("--save", run.saveFile, "save file (SQLite)");
  command.add_option("--remote", run.remoteFile, "remote configuration values (JSON object)")
      ->check(CLI::ExistingFile);
  command.add_option("--venue", numbers.venue, "venue (level index) to start in, 0 to 999");
  // The seed is converted by the parser itself and has no range here.
  command.add_option("--seed", run.seed, "seed of the random generators");
  command.add_flag("--dev", run.dev, "development build");
}

// A replay starts from what its recording started from, so the flags that choose that are
// refused beside it.
constexpr std::array<const char*, 8> kRecordedFlags = {"--venue", "--seed",  "--dev",  "--remote",
                                                       "--bot",   "--boost", "--away", "--scene"};

// Counts occurrences, not values: --seed is refused beside --replay even when it repeats the
// default. With several such flags, the one listed first in kRecordedFlags is named.
std::optional<std::string> FlagBesideReplay(const CLI::App& sim) {
  if (sim.count("--replay") == 0) return std::nullopt;
  // CLI11's count throws for an option the command does not have, so every name in kRecordedFlags
  // must stay registered on sim.
  for (const char* flag : kRecordedFlags) {
    if (sim.count(flag) > 0) {
      return std::string(flag) + " cannot go with --replay: the recording says what it was";
    }
  }
  return std::nullopt;
}

// The sweep's own numbers; the rest are read as the sim's.
struct SweepTexts {
  NumberTexts sim;
  std::string seeds;
  std::string jobs;
};

bool ReadSweepNumbers(const SweepTexts& texts, SweepOptions& options, std::string& error) {
  // A scratch SimOptions lets the sweep share the sim's reading and messages. Only the four fields
  // below are carried over, so another number flag added to the sweep needs its own copy line. A
  // flag not given brings SimOptions' default along, replacing the one in SweepOptions.
  SimOptions sim;
  if (!ReadNumbers(texts.sim, sim, error)) return false;
  options.run.venue = sim.run.venue;
  options.run.awaySeconds = sim.run.awaySeconds;
  options.seconds = sim.seconds;
  options.sampleSeconds = sim.sampleSeconds;
  // Read without a test for empty text because the parser already insists on --seeds; --jobs is
  // optional and keeps its default.
  const auto seeds = ParseFlagNumber("--seeds", texts.seeds, kSeedsRange, error);
  if (!seeds) return false;
  options.seeds = static_cast<int>(*seeds);
  if (!texts.jobs.empty()) {
    const auto jobs = ParseFlagNumber("--jobs", texts.jobs, kJobsRange, error);
    if (!jobs) return false;
    options.jobs = static_cast<int>(*jobs);
  }
  return true;
}

// Must run after the parse: it fills only paths still empty, so a given flag wins.
void FillDefaults(RunOptions& run) {
  if (run.contentDir.empty()) run.contentDir = DefaultContentDir().string();
  if (run.saveFile.empty()) run.saveFile = DefaultSaveFile().string();
}

}  // namespace

// Registers every command, parses once, then runs the branch of the command that was given. The
// option structs are locals declared ahead of their flags because the parser writes into them.
int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Bistro, an idle-arcade restaurant game"};
  app.require_subcommand(1);

  // Has to come before the parse, which would otherwise answer a mistyped command with its own
  // message.
  if (const auto unknown = UnknownCommand(argc, argv)) {
    std::cerr << *unknown << " (commands: play, sim, sweep, validate, save dump, types)\n";
    return kExitUsage;
  }

  SimOptions play;
  NumberTexts playNumbers;
  CLI::App* playCommand = app.add_subcommand("play", "play the game in a window");
  AddRunFlags(*playCommand, play.run, playNumbers);
  // RunPlay reads this only when it falls back to a headless run, and --frames then replaces it.
  playCommand->add_option("--seconds", playNumbers.seconds,
                          "game seconds of a headless run, 0 to 1e7");
  playCommand->add_option(
      "--screenshot", play.screenshotFile,
      "write a PNG of the window after --frames frames (120 by default) and stop");
  playCommand->add_option("--frames", playNumbers.frames, "stop after this many frames, 1 to 1e7");
  playCommand->add_flag("--bot", play.bot, "play as a person would");
  playCommand->add_option("--size", playNumbers.size,
                          "the window's size in pixels, WIDTHxHEIGHT (540x1170 by default)");
  playCommand->add_option(
      "--render-scale", playNumbers.renderScale,
      "draw the venue at this share of the window's size, 0.25 to 1 (1 by default)");
  playCommand->add_option("--record", play.recordFile,
                          "write every input event, its frame and step to FILE (JSON lines)");
  playCommand->add_option("--report", play.reportFile, "write the JSON report here at the end");

  SimOptions sim;
  NumberTexts simNumbers;
  CLI::App* simCommand = app.add_subcommand("sim", "run the game without a window");
  AddRunFlags(*simCommand, sim.run, simNumbers);
  // Not marked required, because a replay may go without it; the sim branch below checks for that.
  simCommand->add_option("--seconds", simNumbers.seconds,
                         "game seconds to run once the venue is ready, 0 to 1e7");
  simCommand->add_option("--scene", sim.run.sceneFile, "run this scene of the build list");
  simCommand->add_option("--report", sim.reportFile, "write the JSON report here");
  simCommand->add_flag("--bot", sim.bot, "play as a person would");
  // The leading ! makes the flag store false, so progress keeps its default unless --no-progress
  // is given.
  simCommand->add_flag("!--no-progress", sim.progress, "no progress line");
  simCommand->add_option("--boost", sim.boosts, "start a booster: NAME:SECONDS (repeatable)");
  simCommand->add_option("--away", simNumbers.away,
                         "seconds the game was closed before this run, 0 to 1e9");
  simCommand->add_option(
      "--sample", simNumbers.sample,
      "add the economy's figures to the report every SECONDS of game time, 1 to 1e7");
  simCommand
      ->add_option("--replay", sim.replayFile,
                   "play a recording back on its own steps; --seconds defaults to its length")
      ->check(CLI::ExistingFile);

  // An empty group name keeps the flag out of the help while it still parses.
  simCommand->add_flag("--progress-lines", sim.progressLines)->group("");

  SweepOptions sweep;
  SweepTexts sweepNumbers;
  // The sweep registers its flags itself instead of through AddRunFlags: it has no --seed, since
  // the seeds are 1 to N, and no --save.
  CLI::App* sweepCommand =
      app.add_subcommand("sweep", "run many seeds of a sim side by side and sum them up");
  sweepCommand->add_option("--seeds", sweepNumbers.seeds, "run seeds 1 to N, 1 to 10000")
      ->required();
  sweepCommand->add_option("--jobs", sweepNumbers.jobs, "runs at once (the cores by default)");
  sweepCommand
      ->add_option("--seconds", sweepNumbers.sim.seconds,
                   "game seconds each run plays once the venue is ready, 0 to 1e7")
      ->required();
  sweepCommand->add_option("--out", sweep.outDir, "the folder to write into")->required();
  sweepCommand->add_option("--venue", sweepNumbers.sim.venue, "venue (level index) to start in");
  sweepCommand->add_flag("--bot", sweep.bot, "play as a person would");
  sweepCommand->add_option("--boost", sweep.boosts, "start a booster: NAME:SECONDS (repeatable)");
  sweepCommand->add_option("--sample", sweepNumbers.sim.sample,
                           "seconds of game time between samples (about 120 a run by default)");
  sweepCommand->add_option("--away", sweepNumbers.sim.away,
                           "seconds the game was closed before each run, 0 to 1e9");
  sweepCommand->add_option("--content", sweep.run.contentDir, "content folder")
      ->check(CLI::ExistingDirectory);
  sweepCommand
      ->add_option("--remote", sweep.run.remoteFile, "remote configuration values (JSON object)")
      ->check(CLI::ExistingFile);
  sweepCommand->add_flag("--dev", sweep.run.dev, "development build");
  sweepCommand->add_flag("!--no-progress", sweep.progress, "no progress line");

  std::string validateDir;
  CLI::App* validateCommand = app.add_subcommand("validate", "check all content");
  validateCommand->add_option("dir", validateDir, "content folder");

  CLI::App* saveCommand = app.add_subcommand("save", "the save file");
  saveCommand->require_subcommand(1);
  std::string dumpFile;
  CLI::App* dumpCommand = saveCommand->add_subcommand("dump", "print the stored preferences");
  dumpCommand->add_option("--save", dumpFile, "save file");

  CLI::App* typesCommand = app.add_subcommand("types", "list the component and asset types");

  // The macro returns from this function on a parse error and also on --help, so the code below
  // runs only after a complete parse.
  CLI11_PARSE(app, argc, argv);

  // Being set is enough: an empty BISTRO_QUIET or one of 0 quiets the console as well.
  if (std::getenv("BISTRO_QUIET") != nullptr)
    engine::Log::SetConsoleLevel(engine::LogLevel::kWarning);

  std::string error;
  // A subcommand converts to true when it was given on the command line. One is required, so the
  // order of these branches does not matter.
  if (*playCommand) {
    if (!ReadNumbers(playNumbers, play, error)) {
      std::cerr << error << '\n';
      return kExitUsage;
    }
    FillDefaults(play.run);
    return RunPlay(play);
  }
  if (*simCommand) {
    if (!ReadNumbers(simNumbers, sim, error)) {
      std::cerr << error << '\n';
      return kExitUsage;
    }
    // Checked after the numbers, so a number out of range is reported before a flag that cannot go
    // with --replay.
    if (const auto beside = FlagBesideReplay(*simCommand)) {
      std::cerr << *beside << '\n';
      return kExitUsage;
    }
    // Three cases: "--seconds 30" runs 30 with or without a replay, a replay alone gets infinity,
    // and neither flag is a usage error.
    if (simNumbers.seconds.empty()) {
      if (sim.replayFile.empty()) {
        std::cerr << "--seconds is required\n";
        return kExitUsage;
      }
      // The flag's range ends at 1e7, so infinity cannot be mistaken for a given length.
      sim.seconds = std::numeric_limits<double>::infinity();  // the recording's length
    }
    FillDefaults(sim.run);
    return RunSim(sim);
  }
  if (*sweepCommand) {
    if (!ReadSweepNumbers(sweepNumbers, sweep, error)) {
      std::cerr << error << '\n';
      return kExitUsage;
    }
    // FillDefaults is not called here: RunSweep gets the paths as they were parsed.
    return RunSweep(sweep);
  }
  if (*validateCommand) {
    return RunValidate(validateDir.empty() ? DefaultContentDir().string() : validateDir);
  }
  // Testing dump alone is enough, since save cannot be parsed without its subcommand.
  if (*dumpCommand) return RunSaveDump(dumpFile.empty() ? DefaultSaveFile().string() : dumpFile);
  if (*typesCommand) return RunTypes();
  // Not reached while the parser requires a subcommand and each one has a branch above.
  return kExitFailure;
}

}  // namespace bistro::app
