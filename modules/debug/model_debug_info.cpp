/*
 * Counts frames over a window of real time and publishes the averaged rate, object count and time
 * scale when the window closes.
 */
#include "modules/debug/model_debug_info.h"

#include "engine/world/world.h"

namespace modules::debug {

const core::mvvm::PropertyTable& ModelDebugInfo::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("FramesPerSecond", &ModelDebugInfo::FramesPerSecond)
          .Add("Objects", &ModelDebugInfo::Objects)
          .Add("TimeScale", &ModelDebugInfo::TimeScale);
  return table;
}

void ModelDebugInfo::OnCreate() {
  Container().Attach(engine::Handle<ModelDebugInfo>(this));
}

void ModelDebugInfo::OnDestroy() {
  Container().Detach(engine::Handle<ModelDebugInfo>(this));
}

void ModelDebugInfo::OnUpdate() {
  const engine::World& world = GetWorld();
  const double now = world.Time().realtimeSinceStartup;
  // The negative start marks that no window is open yet, so the first update opens one.
  if (windowStart_ < 0.0) windowStart_ = now;
  ++framesInWindow_;
  const double span = now - windowStart_;
  // The second test prevents a division by zero when refreshSeconds is 0. Thirty frames over 0.5
  // seconds give 60.
  if (span < refreshSeconds || span <= 0.0) return;
  FramesPerSecond.SetValue(static_cast<float>(framesInWindow_ / span));
  Objects.SetValue(static_cast<int>(world.ObjectCount()));
  TimeScale.SetValue(world.Time().timeScale);
  windowStart_ = now;
  framesInWindow_ = 0;
}

}  // namespace modules::debug
