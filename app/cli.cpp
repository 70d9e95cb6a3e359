#include "app/cli.h"

#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "app/paths.h"
#include "engine/log/log.h"

namespace bistro::app {

namespace {

// Flags of the commands that run the game.
void AddRunFlags(CLI::App& command, RunOptions& run) {
  command.add_option("--content", run.contentDir, "content folder")->check(CLI::ExistingDirectory);
  command.add_option("--save", run.saveFile, "save file (SQLite)");
  command.add_option("--remote", run.remoteFile, "remote configuration values (JSON object)")
      ->check(CLI::ExistingFile);
  command.add_option("--venue", run.venue, "venue (level index) to start in");
  command.add_option("--seed", run.seed, "seed of the random generators");
  command.add_flag("--dev", run.dev, "development build");
}

void FillDefaults(RunOptions& run) {
  if (run.contentDir.empty()) run.contentDir = DefaultContentDir().string();
  if (run.saveFile.empty()) run.saveFile = DefaultSaveFile().string();
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Bistro, an idle-arcade restaurant game"};
  app.require_subcommand(1);

  SimOptions play;
  CLI::App* playCommand = app.add_subcommand("play", "play the game in a window");
  AddRunFlags(*playCommand, play.run);
  playCommand->add_option("--seconds", play.seconds, "game seconds of a headless run");
  playCommand->add_option(
      "--screenshot", play.screenshotFile,
      "write a PNG of the window after --frames frames (120 by default) and stop");
  playCommand->add_option("--frames", play.frames, "stop after this many frames")
      ->check(CLI::PositiveNumber);
  playCommand->add_flag("--bot", play.bot, "play as a person would");

  SimOptions sim;
  CLI::App* simCommand = app.add_subcommand("sim", "run the game without a window");
  AddRunFlags(*simCommand, sim.run);
  simCommand->add_option("--seconds", sim.seconds, "game seconds to run once the venue is ready")
      ->required()
      ->check(CLI::NonNegativeNumber);
  simCommand->add_option("--scene", sim.run.sceneFile, "run this scene of the build list");
  simCommand->add_option("--report", sim.reportFile, "write the JSON report here");
  simCommand->add_flag("--bot", sim.bot, "play as a person would");
  simCommand->add_flag("!--no-progress", sim.progress, "no progress line");
  simCommand->add_option("--boost", sim.boosts, "start a booster: NAME:SECONDS (repeatable)");

  std::string validateDir;
  CLI::App* validateCommand = app.add_subcommand("validate", "check all content");
  validateCommand->add_option("dir", validateDir, "content folder");

  CLI::App* saveCommand = app.add_subcommand("save", "the save file");
  saveCommand->require_subcommand(1);
  std::string dumpFile;
  CLI::App* dumpCommand = saveCommand->add_subcommand("dump", "print the stored preferences");
  dumpCommand->add_option("--save", dumpFile, "save file");

  CLI::App* typesCommand = app.add_subcommand("types", "list the component and asset types");

  CLI11_PARSE(app, argc, argv);

  if (std::getenv("BISTRO_QUIET") != nullptr)
    engine::Log::SetConsoleLevel(engine::LogLevel::kWarning);

  if (*playCommand) {
    FillDefaults(play.run);
    return RunPlay(play);
  }
  if (*simCommand) {
    FillDefaults(sim.run);
    return RunSim(sim);
  }
  if (*validateCommand) {
    return RunValidate(validateDir.empty() ? DefaultContentDir().string() : validateDir);
  }
  if (*dumpCommand) return RunSaveDump(dumpFile.empty() ? DefaultSaveFile().string() : dumpFile);
  if (*typesCommand) return RunTypes();
  return kExitFailure;
}

}  // namespace bistro::app
