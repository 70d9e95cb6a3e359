/*
 * Reads the shared fade value: anything above 0 counts as busy, and a missing fade model as clear.
 */
#include "modules/levels_map/ui/screen_busy.h"

#include "modules/screen_fade/screen_fade_model.h"

namespace modules::levels_map::ui {

bool ScreenFading() {
  const screen_fade::ScreenFadeModel* fade =
      screen_fade::ScreenFadeModel::Container().Resolve(true).Get();
  return fade != nullptr && fade->Fade.Value() > 0.0f;
}

}  // namespace modules::levels_map::ui
