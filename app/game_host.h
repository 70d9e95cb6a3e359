#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "engine/world/world.h"
#include "sdk/sdk.h"

namespace bistro::app {

// Everything one run of the game needs, wired together: the type registry, the content,
// the save file, the SDK stand-ins and the world. The window and headless drivers both
// drive it by calling Frame.
class GameHost {
 public:
  // Builds the host; nothing is loaded yet.
  explicit GameHost(RunOptions options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Loads the content, opens the save file and loads the first scene. False with the
  // reasons in `errors` (content errors as "file: json/path: problem").
  bool Start(std::vector<std::string>& errors);

  void Frame(float realDeltaSeconds);

  // The scene asked for has finished loading (its objects are in the world).
  bool SceneReady() const;
  engine::World& World() { return *world_; }
  const RunOptions& Options() const { return options_; }
  sdk::Sdk& Sdk() { return sdk_; }
  // The loaded content; null before Start.
  const engine::ContentLibrary* Library() const { return library_.get(); }
  // The build index of the first scene.
  int FirstScene() const { return firstScene_; }
  // What the player is told once about this start (a damaged save replaced), or "".
  const std::string& SaveNotice() const { return saveNotice_; }
  // The save's values as it was opened, before this run changed any.
  const std::vector<engine::PrefEntry>& StartingSave() const { return startingSave_; }

  // The device clock. Window runs and replays set it before every frame (the machine's
  // clock read once a frame, or the recording's); other runs move it with game time.
  engine::WallClock::TimePoint DeviceTime() const { return deviceClock_->Now(); }
  void SetDeviceTime(engine::WallClock::TimePoint time) { deviceClock_->Set(time); }

 private:
  bool OpenSave(std::vector<std::string>& errors);
  bool ResolveFirstScene(std::vector<std::string>& errors);
  bool StartSdk(std::vector<std::string>& errors);
  bool CheckReplayContent(std::vector<std::string>& errors) const;
  bool FillReplaySave(std::vector<std::string>& errors);

  RunOptions options_;
  engine::TypeRegistry registry_;
  std::unique_ptr<engine::Prefs> prefs_;
  std::unique_ptr<engine::ManualWallClock> deviceClock_;
  std::vector<engine::PrefEntry> startingSave_;
  sdk::Sdk sdk_;
  engine::Subscription sdkDrive_;
  std::unique_ptr<engine::ContentLibrary> library_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<core::ez_tween::EZRunner> tweens_;
  std::shared_ptr<const engine::SceneLoadOperation> firstLoad_;
  int firstScene_ = 0;
  std::string saveNotice_;
};

}  // namespace bistro::app
