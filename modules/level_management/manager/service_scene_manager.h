#pragma once

#include <optional>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "engine/async/task.h"
#include "engine/objects/component.h"
#include "engine/objects/tracked.h"

namespace modules::level_management::splashscreen {
class ModelSplashscreen;
}

namespace modules::level_management::manager {

// Remembers the current venue across restarts and loads it: splash screen, the loader
// scene, the venue's scene, a prewarm at fifteen times normal speed, then Ready.
class ServiceSceneManager : public engine::Component {
 public:
  static constexpr float kPrewarmTimeScale = 15.0f;
  static constexpr double kPauseBeforeLoadSeconds = 0.3;
  static constexpr const char* kCurrentKey = "Current";
  static constexpr const char* kWaitMessage = "PLEASE WAIT";

  // Configuration.
  int loaderIndex = 0;  // the scene of level n has build index loaderIndex + n + 1
  float prewarmSeconds = 2.0f;

  core::mvvm::ObservableData<int> Current{0};
  core::mvvm::ObservableData<bool> Ready{false};
  core::mvvm::ObservableCommand<> Prewarm;

  static core::dependency_management::SingleContainer<ServiceSceneManager>& Container() {
    return core::dependency_management::KelLocator::Single<ServiceSceneManager>();
  }
  // The registered splash screen; raises when none is registered, and is dead when its
  // object was destroyed.
  static engine::Handle<splashscreen::ModelSplashscreen> Splashscreen();

  // Starts loading the level in Current; the sequence goes on over the next frames. A
  // newer request supersedes one still running.
  void LoadLevel();
  // Stores `nextLevel` (0 when negative) in Current, then loads it.
  void ChangeLevel(int nextLevel);

  // The build index the running sequence loads, once it has read it.
  std::optional<int> TargetBuildIndex() const { return target_; }

 protected:
  void OnCreate() override;

 private:
  engine::Task<> LoadSequence();
  void ShowSplash();
  // The level's build index; a stored level with no scene falls back to level 0.
  int ResolveTarget();

  std::optional<engine::TaskId> loading_;
  std::optional<int> target_;
};

}  // namespace modules::level_management::manager
