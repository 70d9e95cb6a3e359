/*
 * Fades the screen by tweening the Fade value, to 1 for FadeIn and to 0 for FadeOut. Both go
 * through PerformFade, each with its own pair of start and end commands. The start command goes
 * out before the tween is spawned, and the end command and the callback follow the tween.
 */
#include "modules/screen_fade/screen_fade_model.h"

#include <algorithm>

#include "core/ez_tween/ez.h"

namespace modules::screen_fade {

const core::mvvm::PropertyTable& ScreenFadeModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Fade", &ScreenFadeModel::Fade)
          .Add("FadeInStarted", &ScreenFadeModel::FadeInStarted)
          .Add("FadeInCompleted", &ScreenFadeModel::FadeInCompleted)
          .Add("FadeOutStated", &ScreenFadeModel::FadeOutStated)
          .Add("FadeOutCompleted", &ScreenFadeModel::FadeOutCompleted);
  return table;
}

void ScreenFadeModel::OnCreate() {
  Container().Attach(engine::Handle<ScreenFadeModel>(this));
}

void ScreenFadeModel::OnDestroy() {
  Container().Detach(engine::Handle<ScreenFadeModel>(this));
}

void ScreenFadeModel::FadeIn(std::optional<float> duration, Callback callback) {
  PerformFade(FadeInStarted, FadeInCompleted, duration, 1.0f, std::move(callback));
}

void ScreenFadeModel::FadeOut(std::optional<float> duration, Callback callback) {
  PerformFade(FadeOutStated, FadeOutCompleted, duration, 0.0f, std::move(callback));
}

void ScreenFadeModel::PerformFade(core::mvvm::ObservableCommand<>& startCommand,
                                  core::mvvm::ObservableCommand<>& endCommand,
                                  std::optional<float> duration, float endValue,
                                  Callback callback) {
  const float length = duration.value_or(_defaultDuration);
  // Read before the start command goes out, so a listener that changes Fade does not move the
  // starting point.
  const float start = Fade.Value();
  startCommand.Emit();
  // The tween can outlive the model, so its steps look the model up through a handle instead of
  // using `this`.
  engine::Handle<ScreenFadeModel> self(this);
  core::ez_tween::EZ::Spawn()
      ->Tween(length,
              [self, start, endValue](const core::ez_tween::EZData& data) {
                if (ScreenFadeModel* model = self.Get()) {
                  // Fading out from 0.4, half way through gives 0.4 + (0 - 0.4) * 0.5 = 0.2. The
                  // clamp keeps Fade from passing the end value. A fade over a shorter distance
                  // still takes the full duration.
                  model->Fade.SetValue(start +
                                       (endValue - start) * std::clamp(data.Linear, 0.0f, 1.0f));
                }
              })
      .Call([self, &endCommand, callback = std::move(callback)] {
        // The commands are members: they live exactly as long as the model.
        if (self.Get() == nullptr) return;
        // Reached only while the model is alive: if it is destroyed during the fade, neither the
        // command nor the callback runs.
        endCommand.Emit();
        // The callback is empty by default, and calling an empty std::function throws.
        if (callback) callback();
      });
}

}  // namespace modules::screen_fade
