/*
 * Carries out the single commands: checking content, listing types, dumping a save and running the
 * game with or without a window. Results go to stdout and complaints to stderr, so a report or
 * dump can be piped. A windowed run that finds no display or gets no window ends up in RunSim with
 * the same options, which makes RunSim the common path for headless play.
 */
#include "app/commands.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/headless_driver.h"
#include "app/input_recording.h"
#include "app/type_catalog.h"
#include "app/window_driver.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/prefs/sqlite_prefs.h"

namespace bistro::app {

namespace {

void PrintErrors(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) std::cerr << error << '\n';
}

// An empty file name means stdout, which always counts as written.
bool WriteReport(const SimReport& report, const std::string& file) {
  const std::string text = report.ToJson().dump(2) + "\n";
  if (file.empty()) {
    std::cout << text;
    return true;
  }
  std::ofstream out(file);
  out << text;
  // A file that could not be opened leaves the stream failed, so this one test covers the opening
  // too.
  if (!out) {
    std::cerr << file << ": the report cannot be written\n";
    return false;
  }
  return true;
}

}  // namespace

int RunValidate(const std::string& contentDir) {
  engine::TypeRegistry registry;
  RegisterAllTypes(registry);
  // A missing folder ends with the same exit code as faulty content.
  if (!std::filesystem::is_directory(contentDir)) {
    std::cerr << contentDir << ": not a content folder\n";
    return kExitContentErrors;
  }
  const engine::ContentLibrary library(registry, contentDir);
  for (const engine::ContentError& error : library.Errors()) {
    std::cerr << error.ToString() << '\n';
  }
  if (!library.Ok()) {
    std::cerr << fmt::format("{} problem(s) in {}\n", library.Errors().size(), contentDir);
    return kExitContentErrors;
  }
  std::cout << fmt::format("{}: {} assets, {} scenes, no problems\n", contentDir,
                           library.Assets().size(), library.Scenes().SceneCount());
  return kExitOk;
}

int RunTypes() {
  engine::TypeRegistry registry;
  RegisterAllTypes(registry);
  for (const std::string& name : registry.TypeNames()) {
    // Abstract bases only lend their fields; a scene cannot hold them.
    const engine::TypeEntry* component = registry.FindComponent(name);
    const engine::TypeEntry* asset = registry.FindAsset(name);
    // A name may be registered as a component, an asset or both; it is printed once if either
    // entry has a factory.
    const bool makeable = (component != nullptr && component->makeComponent) ||
                          (asset != nullptr && asset->makeAsset);
    if (makeable) std::cout << name << '\n';
  }
  return kExitOk;
}

int RunSaveDump(const std::string& saveFile) {
  if (!std::filesystem::exists(saveFile)) {
    std::cerr << saveFile << ": no save file\n";
    return kExitFailure;
  }
  // Covers opening, reading and printing. The JSON text is built whole before it is written, so an
  // exception leaves no half dump on stdout.
  try {
    const engine::SqlitePrefs prefs(saveFile);
    nlohmann::json dump = nlohmann::json::object();
    for (const engine::PrefEntry& entry : prefs.Entries()) {
      // The visit hands over the stored alternative itself, so a number stays a number in the JSON
      // instead of becoming text.
      std::visit([&](const auto& value) { dump[entry.key] = value; }, entry.value);
    }
    std::cout << dump.dump(2) << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

int RunSim(const SimOptions& given) {
  // Copied because PrepareReplay changes the options; the driver is built only afterwards and so
  // sees the changed ones.
  SimOptions options = given;
  if (!options.replayFile.empty()) {
    std::string error;
    if (!PrepareReplay(options, error)) {
      std::cerr << error << '\n';
      return kExitUsage;
    }
  }
  SimReport report;
  std::vector<std::string> errors;
  HeadlessDriver driver(options);
  if (!driver.Run(report, errors)) {
    PrintErrors(errors);
    // Error texts mean content errors (2); a failure without any is a plain failure (1).
    return errors.empty() ? kExitFailure : kExitContentErrors;
  }
  return WriteReport(report, options.reportFile) ? kExitOk : kExitFailure;
}

int RunPlay(const SimOptions& options) {
  SimOptions play = options;
  // A picture is taken after a couple of seconds of play unless told when.
  if (!play.screenshotFile.empty() && !play.frames) play.frames = 120;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A video driver named outright (off-screen drawing for pictures) counts as a display.
  const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as no display.
  const bool hasDisplay = (display != nullptr && *display != '\0') ||
                          (wayland != nullptr && *wayland != '\0') ||
                          (videoDriver != nullptr && *videoDriver != '\0');
  if (hasDisplay) {
    std::vector<std::string> errors;
    WindowDriver driver(play);
    const WindowDriver::Result result = driver.Run(errors);
    if (result == WindowDriver::Result::kOk) {
      // A windowed run reports only when a file is named, whereas the headless path prints the
      // report to stdout without one.
      if (play.reportFile.empty()) return kExitOk;
      return WriteReport(driver.Report(), play.reportFile) ? kExitOk : kExitFailure;
    }
    PrintErrors(errors);
    // Any result other than kOk and kFailed falls through to the headless run, and the window
    // driver is destroyed before that starts.
    if (result == WindowDriver::Result::kFailed) return kExitFailure;
    std::cerr << "No window: running the game headless.\n";
  } else {
    std::cerr << "No display: running the game headless.\n";
  }
  if (!play.screenshotFile.empty()) std::cerr << "No window: no screenshot is written.\n";
  // Without hands on a joystick nobody plays: say how to see the game played.
  if (!play.bot) {
    std::cerr << "Nobody steers a headless game: add --bot to let the bot play it"
                 " (bistro play --bot).\n";
  }
  std::cerr << "To watch it in a window without a screen, use a virtual display:\n"
               "  xvfb-run -s \"-screen 0 540x1170x24\" ./play --bot\n";
  // A frame count overrides --seconds. This includes the 120 set above for a screenshot, so such a
  // run lasts 120 times kFrameSeconds even though no picture is written.
  if (play.frames) play.seconds = *play.frames * static_cast<double>(HeadlessDriver::kFrameSeconds);
  return RunSim(play);
}

}  // namespace bistro::app
