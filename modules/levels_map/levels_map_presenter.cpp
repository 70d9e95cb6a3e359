#include "modules/levels_map/levels_map_presenter.h"

#include <memory>
#include <utility>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/utils/animator_utils.h"
#include "engine/presentation/animator.h"
#include "modules/camera/service_camera.h"
#include "modules/joystick/service_joystick.h"
#include "modules/levels_map/ui/ui_levels_map_button_model.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_model.h"
#include "modules/levels_map/ui/ui_show_cafe_data.h"
#include "modules/screen_fade/screen_fade_model.h"

namespace modules::levels_map {

int LevelsMapPresenter::IdleState() {
  static const int hash = engine::Animator::StringToHash(kIdleState);
  return hash;
}

void LevelsMapPresenter::OnStart() {
  if (camera::ServiceCamera* service = camera::ServiceCamera::Container().Resolve(true).Get()) {
    _mainCamera = engine::Handle<engine::Camera>(service->Camera());
  }
  LevelsMapModel* map = _levelsMapModel.Get();
  if (map == nullptr) return;
  unlocked_ = map->LevelPartUnlocked.Subscribe([this] { OnLevelPartUnlocked(); });
  // The map starts put away, at once: a fade here would run behind the splash screen,
  // where nobody sees it, and hold up the first taps on the venue.
  SwitchToMap(false);
  bool first = true;
  visible_ = map->Visible.Subscribe([this, first](bool visible) mutable {
    if (std::exchange(first, false) && !visible) return;
    OnVisible(visible);
  });
}

void LevelsMapPresenter::OnDestroy() {
  unlocked_.Reset();
  visible_.Reset();
  // A travel unloads this venue in the middle of a switch: the fade is a global service,
  // so the cover goes with the map rather than stay over the next venue.
  if (coverHeld_ &&
      core::dependency_management::KelLocator::Resolve<core::ez_tween::EZRunner>(true)) {
    Fade(false, {});
  }
}

void LevelsMapPresenter::OnLevelPartUnlocked() {
  LevelsMapModel* map = _levelsMapModel.Get();
  const LevelMapPartModel* part = map != nullptr ? map->LastUnlockedPart.Value() : nullptr;
  if (part != nullptr && part->RootFloor.Value() != nullptr) {
    LevelsMapFloorModel* floor = part->RootFloor.Value();
    // The first venue of a floor leaves it to the unlock animation to bring the floor in.
    floor->Owner().SetActive(floor->UnlockedPartsCount() > 1);
  }
  _hasNewUnlockedLevelPart = true;
}

void LevelsMapPresenter::Fade(bool in, std::function<void()> then) {
  screen_fade::ScreenFadeModel* fade =
      screen_fade::ScreenFadeModel::Container().Resolve(true).Get();
  if (fade == nullptr) {
    if (then) then();
    return;
  }
  coverHeld_ = in;
  if (in) {
    fade->FadeIn(std::nullopt, std::move(then));
  } else {
    fade->FadeOut(std::nullopt, std::move(then));
  }
}

void LevelsMapPresenter::RunSwitch(engine::Task<> sequence) {
  // A newer switch wins over one still waiting.
  if (switching_) StopTask(*switching_);
  switching_ = StartTask(std::move(sequence));
}

void LevelsMapPresenter::SetVenueControls(bool on) {
  if (joystick::ServiceJoystick* stick =
          joystick::ServiceJoystick::Container().Resolve(true).Get()) {
    if (!on) stick->ForcePointerUp();
    stick->SetEnabled(on);
  }
  if (ui::UiLevelsMapButtonModel* button =
          ui::UiLevelsMapButtonModel::Container().Resolve(true).Get()) {
    button->Owner().SetActive(on);
  }
}

void LevelsMapPresenter::SwitchToMap(bool map) {
  if (engine::Camera* main = _mainCamera.Get()) main->Owner().SetActive(!map);
  if (engine::Camera* mapCamera = _levelsMapCamera.Get()) mapCamera->Owner().SetActive(map);
  if (engine::GameObject* diorama = _map.Get()) {
    diorama->SetActive(map);
  } else if (LevelsMapModel* model = _levelsMapModel.Get()) {
    model->Owner().SetActive(map);
  }
}

void LevelsMapPresenter::OnVisible(bool visible) {
  if (visible) {
    SetVenueControls(false);
    RunSwitch(ShowSequence());
  } else {
    RunSwitch(HideSequence());
  }
}

engine::Task<> LevelsMapPresenter::ShowSequence() {
  // Shared: a superseded sequence is gone by the time its fade ends.
  auto covered = std::make_shared<bool>(false);
  Fade(true, [covered] { *covered = true; });
  auto fadedIn = engine::WaitUntil([covered] { return *covered; });
  co_await fadedIn;
  SwitchToMap(true);
  co_await engine::WaitSeconds(_inFadeDuration);
  StartTask(UnlockAnimation());
  Fade(false, {});
  switching_.reset();
}

engine::Task<> LevelsMapPresenter::HideSequence() {
  // Shared: a superseded sequence is gone by the time its fade ends.
  auto covered = std::make_shared<bool>(false);
  Fade(true, [covered] { *covered = true; });
  auto fadedIn = engine::WaitUntil([covered] { return *covered; });
  co_await fadedIn;
  SwitchToMap(false);
  if (LevelsMapModel* map = _levelsMapModel.Get()) {
    if (engine::Animator* animator = map->Animator()) animator->CrossFade(IdleState(), 0.0f, 0);
  }
  if (ui::UiShowCafeData* displays = ui::UiShowCafeData::Container().Resolve(true).Get()) {
    displays->Clear();
  }
  co_await engine::WaitSeconds(_inFadeDuration);
  SetVenueControls(true);
  Fade(false, {});
  switching_.reset();
}

engine::Task<> LevelsMapPresenter::UnlockAnimation() {
  if (!_hasNewUnlockedLevelPart) co_return;
  LevelsMapModel* map = _levelsMapModel.Get();
  LevelMapPartModel* part = map != nullptr ? map->LastUnlockedPart.Value() : nullptr;
  if (part == nullptr) co_return;
  engine::Handle<LevelMapPartModel> alive(part);
  part->AppearingStarted.Emit();
  engine::Animator* animator = map->Animator();
  if (part->AnimationTriggerKey() && animator != nullptr) {
    co_await core::utils::AnimatorUtils::PlayAnimationCrossFadeAsync(
        *animator, *part->AnimationTriggerKey(), 0, 0.0f);
  }
  if (!alive.Alive()) co_return;
  if (ui::UiNewCafePopupModel* popup = ui::UiNewCafePopupModel::Container().Resolve(true).Get()) {
    popup->CurrentData.SetValue(part->CafeData());
  }
  part->AppearingFinished.Emit();
  _hasNewUnlockedLevelPart = false;
}

}  // namespace modules::levels_map
