#include "app/boot_timeline.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/level_management/splashscreen/model_splashscreen.h"

namespace bistro::app {

using core::dependency_management::KelLocator;
using modules::level_management::manager::ServiceSceneManager;
using modules::level_management::splashscreen::ModelSplashscreen;

BootTimeline::BootTimeline(engine::World& world, std::vector<TimelineEntry>& timeline)
    : world_(world), timeline_(timeline) {}

void BootTimeline::Mark(const std::string& name) {
  const engine::FrameTime& t = world_.Time();
  timeline_.push_back(
      TimelineEntry{name, t.frameCount, t.realtimeSinceStartup, t.time, t.timeScale});
}

void BootTimeline::Note(const std::string& name, bool happened) {
  if (!happened || marked_.contains(name)) return;
  marked_.insert(name);
  Mark(name);
}

void BootTimeline::Observe(bool firstSceneLoaded) {
  if (const ModelSplashscreen* splash = KelLocator::Resolve<ModelSplashscreen>(true).Get()) {
    Note("splashShown", splash->Visible.Value());
  }
  ServiceSceneManager* manager = KelLocator::Resolve<ServiceSceneManager>(true).Get();
  if (manager == nullptr) {
    // A scene run on its own: ready once it is in the world.
    if (!managerSeen_ && firstSceneLoaded) ready_ = true;
    Note("ready", ready_);
    return;
  }
  if (!managerSeen_) {
    managerSeen_ = true;
    prewarm_ = manager->Prewarm.Subscribe([this] { prewarmHeard_ = true; });
  }
  const int loaded = world_.LoadedScene();
  Note("loaderLoaded", loaded == manager->loaderIndex);
  const std::optional<int> target = manager->TargetBuildIndex();
  // A new load forgets its target until it has read it, so each load is seen once.
  const bool venueIn = target.has_value() && loaded == *target;
  if (venueIn && !venueIn_) {
    ++venueLoads_;
    Mark("venueLoaded");
  }
  venueIn_ = venueIn;
  // The prewarm is emitted inside the frame; its moment is that frame's end.
  Note("prewarmStarted", prewarmHeard_);
  ready_ = manager->Ready.Value();
  Note("ready", ready_);
}

}  // namespace bistro::app
