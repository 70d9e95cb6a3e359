/*
 * Loads the level held in Current as a coroutine that spans many frames. Creation registers the
 * service, connects the stored level, applies the engine settings and starts the first load;
 * ChangeLevel stores another level and starts again. Ready is false from the start of a sequence
 * until its venue has loaded and prewarmed, and TargetBuildIndex has a value once the level has
 * been resolved.
 */
#include "modules/level_management/manager/service_scene_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/mvvm/observable_utils.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/level_management/splashscreen/model_splashscreen.h"

namespace modules::level_management::manager {

using core::dependency_management::KelLocator;
using splashscreen::ModelSplashscreen;

engine::Handle<ModelSplashscreen> ServiceSceneManager::Splashscreen() {
  return KelLocator::Resolve<ModelSplashscreen>(false);
}

void ServiceSceneManager::OnCreate() {
  Container().Attach(engine::Handle<ServiceSceneManager>(this));
  // Connected before LoadLevel below, because the sequence takes its level from Current.
  core::mvvm::ObservableUtils::ConnectPref(GetWorld().GetPrefs(), Current, kCurrentKey, 0);
  ShowSplash();
  engine::EngineSettings& settings = GetWorld().Settings();
  settings.vSyncCount = 0;
  settings.targetFrameRate = 60;
  settings.lowPriorityBackgroundLoading = true;
  settings.screenNeverSleeps = true;
  LoadLevel();
}

void ServiceSceneManager::ShowSplash() {
  if (ModelSplashscreen* splash = Splashscreen().Get()) splash->Show(kWaitMessage);
}

void ServiceSceneManager::LoadLevel() {
  // Two sequences side by side would load scenes over each other: the newer one wins.
  if (loading_) StopTask(*loading_);
  // Forgets the superseded sequence's index, so TargetBuildIndex stays empty until the new one has
  // resolved its level.
  target_.reset();
  loading_ = StartTask(LoadSequence());
}

void ServiceSceneManager::ChangeLevel(int nextLevel) {
  Current.SetValue(std::max(nextLevel, 0));
  LoadLevel();
}

int ServiceSceneManager::ResolveTarget() {
  const engine::SceneSource* scenes = GetWorld().Scenes();
  // Without a scene source the count is 0, so every level takes the fallback below.
  const int count = scenes != nullptr ? scenes->SceneCount() : 0;
  // Wide enough that no stored level overflows; a negative one would load the boot or
  // loader scene as a venue.
  const long long target = static_cast<long long>(loaderIndex) + Current.Value() + 1;
  // With loaderIndex 1, level 2 has build index 4 and needs at least five scenes.
  if (Current.Value() >= 0 && target < count) return static_cast<int>(target);
  engine::Log::Warning(fmt::format("Stored \"{}\" level {} has no scene (build index {}); "
                                   "loading level 0",
                                   kCurrentKey, Current.Value(), target),
                       Owner().Name());
  // Current is corrected too, so it names the level that is really loaded.
  Current.SetValue(0);
  return loaderIndex + 1;
}

engine::Task<> ServiceSceneManager::LoadSequence() {
  engine::World& world = GetWorld();
  Ready.SetValue(false);
  ShowSplash();
  co_await engine::WaitRealSeconds(kPauseBeforeLoadSeconds);

  const int target = ResolveTarget();
  target_ = target;

  // Awaiters that own callables are named: the compiler mishandles such temporaries
  // inside a co_await expression.
  auto loader = world.LoadScene(loaderIndex);
  // The lambda holds its own copy of the load handle, which it polls until the load is done.
  auto loaderDone = engine::WaitUntil([loader] { return loader->done; });
  co_await loaderDone;
  if (loader->failed)
    throw std::runtime_error(fmt::format("Loader scene {} failed to load", loaderIndex));

  // Starts only after the loader scene is done, so the two loads never overlap.
  auto venue = world.LoadScene(target);
  auto venueDone = engine::WaitUntil([venue] { return venue->done; });
  co_await venueDone;
  if (venue->failed) throw std::runtime_error(fmt::format("Level scene {} failed to load", target));

  world.SetTimeScale(kPrewarmTimeScale);
  Prewarm.Emit();
  // The wait is in real seconds, so the raised time scale does not shorten it: 2 seconds at 15
  // times speed let about 30 seconds of game time pass.
  co_await engine::WaitRealSeconds(prewarmSeconds);

  // Normal speed returns before Ready is set, so whatever reacts to Ready starts at scale 1.
  world.SetTimeScale(1.0f);
  Ready.SetValue(true);
  if (ModelSplashscreen* splash = Splashscreen().Get()) splash->Hide();
  // Clears the id of the ending task, so a later LoadLevel does not try to stop it.
  loading_.reset();
}

}  // namespace modules::level_management::manager
