/*
 * Ties the start and end of the celebration to the joystick, the level bar and the player level
 * node. The link is connected from creation to destruction; services are resolved afresh at each
 * event, and a missing one is skipped.
 */
#include "modules/new_level_ui/ui_new_level_animation_presenter.h"

#include "modules/joystick/pointer_release.h"
#include "modules/joystick/service_joystick.h"
#include "modules/progression/level_bar/model_level_progress_bar.h"

namespace modules::new_level_ui {

namespace {

using progression::level_bar::ModelLevelProgressBar;

void ShowBar(bool visible) {
  if (ModelLevelProgressBar* bar = ModelLevelProgressBar::Container().Resolve(true).Get()) {
    bar->Visible.SetValue(visible);
  }
}

}  // namespace

void UiNewLevelAnimationPresenter::OnCreate() {
  link_.Connect([](UiNewLevelAnimation& overlay) {
    std::vector<engine::Subscription> hooks;
    hooks.push_back(overlay.Started.Subscribe([] { OnStarted(); }));
    hooks.push_back(overlay.Finished.Subscribe([] { OnFinished(); }));
    return hooks;
  });
}

void UiNewLevelAnimationPresenter::OnDestroy() {
  link_.Disconnect();
}

void UiNewLevelAnimationPresenter::OnStarted() {
  if (auto* joystick = joystick::ServiceJoystick::Container().Resolve(true).Get()) {
    // A stick still held would leave its last direction in force, and the character would walk on
    // behind the celebration.
    joystick->ForcePointerUp();
  }
  ShowBar(false);
}

void UiNewLevelAnimationPresenter::OnFinished() {
  ShowBar(true);
  const UiNewLevelAnimation* overlay = UiNewLevelAnimation::Container().Resolve(true).Get();
  // The bar is back by now even if there is nothing to upgrade.
  if (overlay == nullptr) return;
  if (progression::ProgressionNode* node = overlay->ProgressBarNode()) node->Upgrade(false);
}

}  // namespace modules::new_level_ui
