/*
 * Plays the new-venue popup: the backdrop fades in, the icon grows to a scaled size and settles at
 * its own, then the button and header appear. Each DataChanged of the popup model makes the popup
 * visible, resets the parts in Prepare and starts one tween queue in Play. The stages are
 * announced through five commands, so that bindings can tie effects to them. The button is enabled
 * only at the very end.
 */
#include "modules/levels_map/ui/ui_new_cafe_popup_animation.h"

#include "core/ez_tween/ez.h"
#include "engine/math/math_util.h"

namespace modules::levels_map::ui {

const core::mvvm::PropertyTable& UiNewCafePopupAnimation::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("AnimationStarted", &UiNewCafePopupAnimation::AnimationStarted)
          .Add("FadeInStarted", &UiNewCafePopupAnimation::FadeInStarted)
          .Add("IconAppearingStarted", &UiNewCafePopupAnimation::IconAppearingStarted)
          .Add("IconAppearingCompleted", &UiNewCafePopupAnimation::IconAppearingCompleted)
          .Add("AnimationCompleted", &UiNewCafePopupAnimation::AnimationCompleted);
  return table;
}

void UiNewCafePopupAnimation::OnCreate() {
  // Read once, before a tween has touched the scale. Play works out the peak from this value and
  // comes back to it, so repeated plays do not drift.
  if (engine::Image* icon = _icon.Get()) _defaultIconScale = icon->OwnerTf().LocalScale();
  // Until the first Prepare the backdrop lets touches through to what lies behind it.
  if (engine::Image* fade = _fade.Get()) fade->SetRaycastTarget(false);
  SetButtonEnabled(false);
  if (UiNewCafePopupModel* model = _popupModel.Get()) {
    dataChanged_ = model->DataChanged.Subscribe([this] {
      // Prepare has to come before Play, because it clears whatever queue _sequence holds and
      // would stop a play just started.
      if (UiNewCafePopupModel* m = _popupModel.Get()) m->Visible.SetValue(true);
      Prepare();
      Play();
    });
  }
}

void UiNewCafePopupAnimation::OnDestroy() {
  dataChanged_.Reset();
  // The queued callbacks hold this object, so they are stopped before it goes.
  if (_sequence) _sequence->Clear();
}

void UiNewCafePopupAnimation::SetButtonEnabled(bool enabled) {
  if (new_level_ui::UiButton* button = _button.Get()) button->SetEnabled(enabled);
}

void UiNewCafePopupAnimation::SetFadeAlpha(float alpha) {
  if (engine::Image* fade = _fade.Get()) fade->SetColor(fade->GetColor().WithAlpha(alpha));
}

void UiNewCafePopupAnimation::SetIconScale(const engine::Vec3& scale) {
  if (engine::Image* icon = _icon.Get()) icon->OwnerTf().SetLocalScale(scale);
}

void UiNewCafePopupAnimation::Prepare() {
  // New data in the middle of a play starts it over: the old queue is stopped before the parts are
  // reset, or it would go on changing them.
  if (_sequence) _sequence->Clear();
  if (engine::Image* icon = _icon.Get()) icon->Owner().SetActive(false);
  if (engine::CanvasGroup* group = _buttonAndHeaderGroup.Get()) group->SetAlpha(0.0f);
  SetButtonEnabled(false);
  SetFadeAlpha(0.0f);
  // The dark backdrop takes every touch meant for what is behind the popup.
  if (engine::Image* fade = _fade.Get()) fade->SetRaycastTarget(true);
}

void UiNewCafePopupAnimation::Play() {
  using core::ez_tween::EZData;
  // The peak of the growth: a default scale of 1 and a factor of 1.2 take the icon up to 1.2 and
  // then back to 1.
  const engine::Vec3 endScale = _defaultIconScale * _scaleFactor;
  const engine::Vec3 defaultScale = _defaultIconScale;
  AnimationStarted.Emit();
  _sequence = core::ez_tween::EZ::Spawn();
  _sequence->Delay(_animationDelay)
      .Call([this] { FadeInStarted.Emit(); })
      .Tween(_fadeInDuration, [this](const EZData& d) { SetFadeAlpha(d.Linear * _fadeInAlpha); })
      .Call([this] {
        // Prepare switched the icon off, so it stays unseen through the delay and the fade.
        if (engine::Image* icon = _icon.Get()) icon->Owner().SetActive(true);
        IconAppearingStarted.Emit();
      })
      .Tween(_scaleIconDurationIn,
             [this, endScale](const EZData& d) { SetIconScale(endScale * d.Linear); })
      .Tween(_scaleIconDurationOut,
             [this, endScale, defaultScale](const EZData& d) {
               // Goes from the peak at 0 to the default at 1: with 1.2 and 1, an eased value of
               // 0.5 gives 1.1.
               SetIconScale(endScale + (defaultScale - endScale) * d.QuadOut());
             })
      .Call([this] { IconAppearingCompleted.Emit(); })
      .Tween(_appearingDuration,
             [this](const EZData& d) {
               if (engine::CanvasGroup* group = _buttonAndHeaderGroup.Get())
                 group->SetAlpha(d.Linear);
             })
      .Call([this] {
        // Enabled before AnimationCompleted is sent, so a listener finds the button ready for use.
        SetButtonEnabled(true);
        AnimationCompleted.Emit();
      });
}

}  // namespace modules::levels_map::ui
