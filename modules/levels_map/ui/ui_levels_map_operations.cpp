/*
 * Places the marker and the required-level labels at screen points worked out from anchors in the
 * diorama. Two named animator events, routed in OnStart, start the animated paths, while SetMarker
 * places the marker without a slide. Each target point is taken once through the map camera, so a
 * later camera move does not shift what is already placed. Running tweens are kept in _sequences
 * and _markerAnimationSequence; they are cleared before new ones start and when the object is
 * destroyed.
 */
#include "modules/levels_map/ui/ui_levels_map_operations.h"

#include "core/ez_tween/ez.h"
#include "engine/world/world.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/screen_point.h"
#include "modules/levels_map/ui/ui_required_level_display.h"

namespace modules::levels_map::ui {

void UiLevelsMapOperations::OnStart() {
  const LevelsMapModel* map = _levelsMapModel.Get();
  engine::Animator* animator = map != nullptr ? map->Animator() : nullptr;
  // With no map or no animator nothing is listened to, and the animated paths run only when called
  // directly.
  if (animator == nullptr) return;
  animatorEvents_ = animator->AddEventListener([this](const engine::AnimatorEvent& event) {
    if (event.name == kSetMarkerEvent) SetMarkerWithAnimation();
    if (event.name == kShowRequiredLevelsEvent) ShowRequiredLevels();
  });
}

void UiLevelsMapOperations::OnDestroy() {
  animatorEvents_.Reset();
  ClearSequences();
  // The marker tween's callback holds this object, so it must not run on after it; the label
  // tweens hold only handles to their labels.
  if (_markerAnimationSequence) _markerAnimationSequence->Clear();
}

engine::Vec2 UiLevelsMapOperations::GetPosition(const engine::GameObject& object) const {
  const engine::Camera* camera = _camera.Get();
  // With no camera, things are placed at the point (0, 0).
  if (camera == nullptr) return {0.0f, 0.0f};
  return ScreenPointOf(*camera, object.Tf().Position());
}

bool UiLevelsMapOperations::MarkerVisible() const {
  const engine::RectTransform* marker = _markerTransform.Get();
  return marker != nullptr && marker->Owner().ActiveSelf();
}

void UiLevelsMapOperations::ShowMarker() {
  if (engine::RectTransform* marker = _markerTransform.Get()) marker->Owner().SetActive(true);
}

void UiLevelsMapOperations::HideMarker() {
  if (engine::RectTransform* marker = _markerTransform.Get()) marker->Owner().SetActive(false);
}

void UiLevelsMapOperations::PlaceMarker(const engine::Vec2& screen) {
  if (engine::RectTransform* marker = _markerTransform.Get()) PlaceAtScreenPoint(*marker, screen);
}

void UiLevelsMapOperations::SetMarker(LevelMapPartModel& part) {
  // The anchor travels as a handle because it may be gone by the next frame. The marker is then
  // still shown, but stays where it was last placed.
  StartTask(SetMarkerNextFrame(engine::Handle<engine::GameObject>(part.MarkerPoint())));
}

engine::Task<> UiLevelsMapOperations::SetMarkerNextFrame(
    engine::Handle<engine::GameObject> anchor) {
  // The map camera has moved by then.
  co_await engine::NextFrame();
  ShowMarker();
  if (const engine::GameObject* point = anchor.Get()) PlaceMarker(GetPosition(*point));
}

void UiLevelsMapOperations::SetMarkerWithAnimation() {
  ShowMarker();
  const LevelsMapModel* map = _levelsMapModel.Get();
  const LevelMapPartModel* part = map != nullptr ? map->LastUnlockedPart.Value() : nullptr;
  if (part == nullptr || part->MarkerPoint() == nullptr) return;
  const engine::Vec2 target = GetPosition(*part->MarkerPoint());
  // Only x and y of the offset count, added in screen space: a target of (300, 200) with an offset
  // of (0, 100, 0) starts the marker at (300, 300) and slides it to (300, 200).
  const engine::Vec2 start = target + engine::Vec2(_markerOffsetOnSpawn.x, _markerOffsetOnSpawn.y);
  // An earlier slide is stopped first, or two tweens would pull the marker to different points.
  if (_markerAnimationSequence) _markerAnimationSequence->Clear();
  _markerAnimationSequence = core::ez_tween::EZ::Spawn();
  // Set here and not left to the first tween step, so that the marker, already visible, does not
  // linger at its old place.
  PlaceMarker(start);
  _markerAnimationSequence->Tween(_updateMarkerDuration,
                                  [this, start, target](const core::ez_tween::EZData& d) {
                                    PlaceMarker(start + (target - start) * d.QuadOut());
                                  });
}

void UiLevelsMapOperations::ShowRequiredLevels() {
  if (!_canSpawnRequiredLevelLabels) return;
  // Old tweens and labels go before the checks below, so a repeated event replaces the set instead
  // of doubling it, and a map with no part to show ends up with no labels.
  ClearSequences();
  ClearRequiredLevelDisplays();
  const LevelsMapModel* map = _levelsMapModel.Get();
  const LevelMapPartModel* last = map != nullptr ? map->LastUnlockedPart.Value() : nullptr;
  const engine::Template* prefab = _uiRequiredLevelDisplayPrefab.Get();
  if (last == nullptr || last->RootFloor.Value() == nullptr || prefab == nullptr) return;
  int k = 0;
  for (LevelMapPartModel* part : map->GetLockedLevelsOnFloor(*last->RootFloor.Value())) {
    // Counted before the skips below, so a part whose label cannot be placed still takes its turn
    // in the timing.
    ++k;
    engine::GameObject& object = GetWorld().Instantiate(*prefab, _canvas.Get());
    auto* display = object.GetComponent<UiRequiredLevelDisplay>();
    if (display == nullptr) continue;
    // Recorded before the placement checks, so that ClearRequiredLevelDisplays also destroys a
    // label that never got a tween.
    _requiredLevelDisplays.emplace_back(display);
    if (part->CafeData() != nullptr) display->UpdateDisplay(part->CafeData()->RequiredLevel());
    engine::RectTransform* rect = display->Rect();
    if (rect == nullptr || part->MarkerPoint() == nullptr) continue;
    const engine::Vec2 target = GetPosition(*part->MarkerPoint());
    const engine::Vec2 start =
        target + engine::Vec2(_levelDisplayOffsetOnSpawn.x, _levelDisplayOffsetOnSpawn.y);
    PlaceAtScreenPoint(*rect, start);
    // ClearRequiredLevelDisplays can be called on its own and destroy the label in mid-slide; the
    // handle then gives null and the step does nothing.
    engine::Handle<engine::RectTransform> label(rect);
    // With the default delay of 0.2 the first three tweens last 0.2, 0.4 and 0.6.
    core::ez_tween::EZQueuePtr queue = core::ez_tween::EZ::Spawn();
    // Later labels take longer: they all start together and land one after another.
    queue->Tween(static_cast<float>(k) * _showRequiredLevelsDelayBetween,
                 [label, start, target](const core::ez_tween::EZData& d) {
                   if (engine::RectTransform* r = label.Get())
                     PlaceAtScreenPoint(*r, start + (target - start) * d.QuadOut());
                 });
    _sequences.push_back(std::move(queue));
  }
}

void UiLevelsMapOperations::ClearSequences() {
  // The list is moved aside and emptied before the queues are cleared, so that the loop walks a
  // local list which no change to _sequences can disturb.
  std::vector<core::ez_tween::EZQueuePtr> running = std::move(_sequences);
  _sequences.clear();
  for (const core::ez_tween::EZQueuePtr& queue : running) queue->Clear();
}

void UiLevelsMapOperations::ClearRequiredLevelDisplays() {
  // A label already destroyed elsewhere gives a null handle and is skipped; the list is emptied in
  // either case.
  for (const auto& handle : _requiredLevelDisplays) {
    if (UiRequiredLevelDisplay* display = handle.Get()) GetWorld().Destroy(display->Owner());
  }
  _requiredLevelDisplays.clear();
}

}  // namespace modules::levels_map::ui
