#include "app/game_host.h"

#include <fmt/format.h>

#include "app/input_recording.h"
#include "app/type_catalog.h"
#include "core/dependency_management/kel_locator.h"
#include "core/utils/perlin_sequence.h"
#include "engine/log/log.h"
#include "engine/prefs/sqlite_prefs.h"

namespace bistro::app {

using core::dependency_management::KelLocator;

namespace {

std::unique_ptr<engine::ManualWallClock> MakeDeviceClock(const RunOptions& options) {
  if (options.replay) {
    return std::make_unique<engine::ManualWallClock>(options.replay->Header().deviceClock);
  }
  if (options.realDeviceClock) {
    return std::make_unique<engine::ManualWallClock>(std::chrono::system_clock::now());
  }
  // Whole seconds: stored times are whole seconds, so a start with a fraction would let
  // the same run round differently from one start to the next.
  const auto start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(options.awaySeconds));
  return std::make_unique<engine::ManualWallClock>(start);
}

}  // namespace

GameHost::GameHost(RunOptions options) : options_(std::move(options)) {
  RegisterAllTypes(registry_);
}

GameHost::~GameHost() {
  // Whatever this run registered goes with its world.
  tweens_.reset();
  sdkDrive_.Reset();
  world_.reset();
  if (prefs_) prefs_->Flush();
  sdk_.Analytics().WriteHeld();
}

bool GameHost::Start(std::vector<std::string>& errors) {
  library_ = std::make_unique<engine::ContentLibrary>(registry_, options_.contentDir);
  for (const engine::ContentError& error : library_->Errors()) errors.push_back(error.ToString());
  if (!errors.empty()) return false;
  if (!CheckReplayContent(errors)) return false;

  if (!OpenSave(errors)) return false;

  // The level to start in is the stored level index the scene manager reads. Venues
  // follow the boot and loader scenes in the build list.
  if (options_.venue) {
    const int venues = library_->Scenes().SceneCount() - 2;
    if (*options_.venue < 0 || *options_.venue >= venues) {
      errors.push_back(fmt::format(
          "--venue {}: the content has {}", *options_.venue,
          venues > 0 ? fmt::format("venues 0 to {}", venues - 1) : std::string("no venues")));
      return false;
    }
    prefs_->SetInt("Current", *options_.venue);
  }

  deviceClock_ = MakeDeviceClock(options_);

  // The world first: the run's state (its generators, the services registered below)
  // lives in it.
  engine::WorldOptions worldOptions;
  worldOptions.prefs = prefs_.get();
  worldOptions.wallClock = deviceClock_.get();
  worldOptions.scenes = &library_->Scenes();
  worldOptions.devBuild = options_.dev;
  world_ = std::make_unique<engine::World>(worldOptions);
  world_->State().SeedRandoms(options_.seed);
  core::utils::PerlinSequence::Rnd().Seed(options_.seed);

  if (!StartSdk(errors)) return false;

  if (!ResolveFirstScene(errors)) return false;

  tweens_ = std::make_unique<core::ez_tween::EZRunner>(*world_);
  sdkDrive_ = sdk_.Drive(*world_);

  library_->StartAssets(*prefs_, world_.get());
  firstLoad_ = world_->LoadScene(firstScene_);
  return true;
}

bool GameHost::OpenSave(std::vector<std::string>& errors) {
  std::unique_ptr<engine::SqlitePrefs> save;
  try {
    save = std::make_unique<engine::SqlitePrefs>(options_.saveFile);
  } catch (const std::exception& e) {
    errors.push_back(e.what());
    return false;
  }
  if (const auto& recovery = save->Recovery()) {
    saveNotice_ = fmt::format(
        "Your saved game was damaged and could not be read, so a fresh one was started with "
        "the {} value(s) that could still be read. The damaged file is kept as {}.",
        recovery->valuesKept, recovery->movedTo.string());
  }
  prefs_ = std::move(save);
  startingSave_ = prefs_->Entries();
  return FillReplaySave(errors);
}

bool GameHost::CheckReplayContent(std::vector<std::string>& errors) const {
  if (!options_.replay) return true;
  const std::string& recorded = options_.replay->Header().fingerprint;
  if (recorded == library_->Fingerprint()) return true;
  errors.push_back(fmt::format(
      "{}: recorded on content {}, but {} is content {}: another build of the game's content, "
      "so the recording is not replayed",
      options_.replay->File(), recorded, options_.contentDir, library_->Fingerprint()));
  return false;
}

// A replay starts from the save the recording started from, in a save of its own: one that
// holds a game already is left as it is.
bool GameHost::FillReplaySave(std::vector<std::string>& errors) {
  if (!options_.replay) return true;
  if (!startingSave_.empty()) {
    errors.push_back(fmt::format(
        "{}: holds a saved game already; a replay starts from the recording's own save, so "
        "name a new file with --save",
        options_.saveFile));
    return false;
  }
  for (const engine::PrefEntry& entry : options_.replay->Header().save) {
    prefs_->SetValue(entry.key, entry.value);
  }
  prefs_->Flush();
  startingSave_ = prefs_->Entries();
  return true;
}

bool GameHost::StartSdk(std::vector<std::string>& errors) {
  sdk::RemoteConfig& remote = sdk_.Remote();
  if (options_.replay && !options_.replay->Header().remote.empty()) {
    remote.ApplyFetched(options_.replay->Header().remote);
  } else if (!options_.remoteFile.empty()) {
    std::string error;
    if (!remote.ApplyFile(options_.remoteFile, error)) {
      errors.push_back(error);
      return false;
    }
  } else {
    remote.MarkLoaded();
  }
  // Analytics lines go beside the save file.
  const std::filesystem::path analytics =
      std::filesystem::path(options_.saveFile).parent_path() / "analytics.jsonl";
  std::string error;
  if (!sdk_.Analytics().Open(analytics.string(), error)) {
    errors.push_back(error);
    return false;
  }
  sdk_.Analytics().HoldLines();
  sdk_.Ads().Initialize();
  KelLocator::Single<sdk::Sdk>(*world_).Attach(engine::Handle<sdk::Sdk>(sdk_));
  KelLocator::Single<sdk::RemoteConfig>(*world_).Attach(engine::Handle<sdk::RemoteConfig>(remote));
  return true;
}

bool GameHost::ResolveFirstScene(std::vector<std::string>& errors) {
  const engine::ContentScenes& scenes = library_->Scenes();
  if (scenes.SceneCount() == 0) {
    errors.push_back(fmt::format("{}: build.json lists no scenes", options_.contentDir));
    return false;
  }
  if (options_.sceneFile.empty()) {
    firstScene_ = 0;
    return true;
  }
  firstScene_ = scenes.IndexOf(options_.sceneFile);
  if (firstScene_ < 0) {
    errors.push_back(fmt::format("{}: not a scene of the build list of {}", options_.sceneFile,
                                 options_.contentDir));
    return false;
  }
  return true;
}

void GameHost::Frame(float realDeltaSeconds) {
  world_->Frame(realDeltaSeconds);
  // The virtual device clock moves with game time, as the countdowns that run in a scene
  // do, so a load recomputes from it what the scene counted down.
  // A player's game keeps the machine's time, read once a frame for the next, so that a
  // recording can hold what every frame saw. A replay's driver sets it from the recording.
  if (options_.realDeviceClock && !options_.replay) {
    deviceClock_->Set(std::chrono::system_clock::now());
  } else if (!options_.replay) {
    deviceClock_->Advance(std::chrono::duration<double>(world_->Time().deltaTime));
  }
  // A frame whose save could not be committed keeps its lines until one is.
  const auto* save = dynamic_cast<const engine::SqlitePrefs*>(prefs_.get());
  if (save == nullptr || !save->HasPendingChanges()) sdk_.Analytics().WriteHeld();
}

bool GameHost::SceneReady() const {
  return firstLoad_ && firstLoad_->done && !firstLoad_->failed;
}

}  // namespace bistro::app
