/*
 * On each command, finds the level bar through its container and hands it `amount` together with
 * this object's transform; without a bar, it logs a warning and awards nothing.
 */
#include "modules/progression/level_bar/progress_bar_appender.h"

#include "engine/log/log.h"
#include "modules/progression/level_bar/model_level_progress_bar.h"

namespace modules::progression::level_bar {

void ProgressBarAppender::OnCommand() {
  ModelLevelProgressBar* bar = ModelLevelProgressBar::Container().Resolve(true).Get();
  if (bar == nullptr) {
    engine::Log::Warning("ProgressBarAppender: no level bar; the experience is not awarded",
                         Owner().Path());
    return;
  }
  bar->AddExperience(Tf(), amount);
}

}  // namespace modules::progression::level_bar
