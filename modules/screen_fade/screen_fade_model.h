#pragma once

#include <functional>
#include <optional>

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/a_view_model.h"

namespace modules::screen_fade {

// The full-screen fade that hides a switch of views: `Fade` 0 is clear, 1 fully covered.
class ScreenFadeModel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  float _defaultDuration = 0.4f;

  core::mvvm::ObservableData<float> Fade{0.0f};
  core::mvvm::ObservableCommand<> FadeInStarted;
  core::mvvm::ObservableCommand<> FadeInCompleted;
  core::mvvm::ObservableCommand<> FadeOutStated;
  core::mvvm::ObservableCommand<> FadeOutCompleted;

  static core::dependency_management::SingleContainer<ScreenFadeModel>& Container() {
    return core::dependency_management::KelLocator::Single<ScreenFadeModel>();
  }

  using Callback = std::function<void()>;
  void FadeIn(std::optional<float> duration = std::nullopt, Callback callback = {});
  void FadeOut(std::optional<float> duration = std::nullopt, Callback callback = {});
  // Tweens Fade from where it is to `endValue` over the duration, then emits `endCommand`
  // and calls `callback`. A fade started while another runs does not stop it.
  void PerformFade(core::mvvm::ObservableCommand<>& startCommand,
                   core::mvvm::ObservableCommand<>& endCommand, std::optional<float> duration,
                   float endValue, Callback callback);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace modules::screen_fade
