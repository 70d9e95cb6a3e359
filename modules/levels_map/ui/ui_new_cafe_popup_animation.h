/*
 * Declares the state behind the popup's entrance: timings and scale settings, handles to the
 * objects it works on, commands that mark stages of the sequence, and one tween queue that
 * outlives the call that builds it. The stages are exposed as commands, so that other objects can
 * follow the entrance without knowing its timings. Tuning values are public fields, while the
 * running state stays private.
 */
#pragma once

#include "core/ez_tween/ez_queue.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_model.h"
#include "modules/new_level_ui/ui_button.h"

namespace modules::levels_map::ui {

// Brings the new-venue popup in: the screen darkens, the icon pops, then the title and
// button fade in; the button works only once all of it has played.
class UiNewCafePopupAnimation : public core::mvvm::AViewModel {
 public:
  // Configuration.
  float _animationDelay = 0.5f;
  // Slightly below 1, so a fade of this alpha does not cover what is behind it completely.
  float _fadeInAlpha = 0.98f;
  float _fadeInDuration = 0.5f;
  // With the defaults, the two icon phases add up to 0.3 + 0.2 = 0.5 s.
  float _scaleIconDurationIn = 0.3f;
  float _scaleIconDurationOut = 0.2f;
  // Applied to an icon scale of 1, this gives 1.25.
  float _scaleFactor = 1.25f;
  float _appearingDuration = 0.5f;
  engine::Handle<UiNewCafePopupModel> _popupModel;
  engine::Handle<engine::Image> _fade;
  engine::Handle<engine::Image> _icon;
  engine::Handle<new_level_ui::UiButton> _button;
  engine::Handle<engine::CanvasGroup> _buttonAndHeaderGroup;

  core::mvvm::ObservableCommand<> AnimationStarted;
  core::mvvm::ObservableCommand<> FadeInStarted;
  core::mvvm::ObservableCommand<> IconAppearingStarted;
  core::mvvm::ObservableCommand<> IconAppearingCompleted;
  core::mvvm::ObservableCommand<> AnimationCompleted;

  static const core::mvvm::PropertyTable& Table();
  // Virtual, so code that holds the base class still reaches this class's own table.
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Prepare();
  void Play();
  void SetButtonEnabled(bool enabled);
  void SetFadeAlpha(float alpha);
  void SetIconScale(const engine::Vec3& scale);

  engine::Vec3 _defaultIconScale{1.0f};
  core::ez_tween::EZQueuePtr _sequence;
  engine::Subscription dataChanged_;
};

}  // namespace modules::levels_map::ui
