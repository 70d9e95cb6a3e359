/*
 * Moves an on-screen arrow towards a followed object. Each update asks Goal for a screen position
 * and a direction, then blends the pointer's place and rotation towards them. Separately,
 * subscriptions to two window slots feed Recompute, which deactivates the owner while either
 * window is shown. Those subscriptions, not OnUpdate, are what bring it back.
 */
#include "modules/joystick/component_overlay_pointer.h"

#include <algorithm>
#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "engine/math/math_util.h"
#include "engine/presentation/camera.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "modules/camera/camera_projection.h"
#include "modules/camera/service_camera.h"
#include "modules/joystick/i_full_screen_window.h"

namespace modules::joystick {

namespace {

// A cosine below -0.9999 means within about 0.8 degrees of exactly opposite.
constexpr float kOppositeCosine = 0.9999f;
constexpr float kTurnNudge = 0.01f;

// The rotation about the screen's normal that turns the local up onto `up`.
engine::Quat UpRotation(const engine::Vec2& up) {
  // An up of (0, 1) gives no rotation, and (1, 0) gives a quarter turn clockwise.
  return glm::angleAxis(std::atan2(-up.x, up.y), engine::Vec3(0.0f, 0.0f, 1.0f));
}

float CanvasScale(const engine::GameObject& object) {
  const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
  return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

void ComponentOverlayPointer::OnStart() {
  Watch<ILevelsMapWindow>(levelsMap_);
  Watch<IProgressionWindow>(progressionWindow_);
  Recompute();
}

void ComponentOverlayPointer::OnDestroy() {
  // Dropping the watches ends subscriptions whose callbacks hold this object and references to its
  // members.
  levelsMap_ = WindowWatch{};
  progressionWindow_ = WindowWatch{};
}

// Follows the window registered under TWindow, whichever it is now; none counts as hidden.
template <class TWindow>
void ComponentOverlayPointer::Watch(WindowWatch& watch) {
  auto& slot = core::dependency_management::KelLocator::Single<TWindow>();
  watch.service = slot.Observable().Subscribe([this, &watch](const engine::Handle<TWindow>& h) {
    // The previous window's subscription and state go first, so a window that was replaced or
    // removed while shown cannot keep the pointer hidden.
    watch.visible.Reset();
    watch.shown = false;
    if (TWindow* window = h.Get()) {
      watch.visible = window->Visible().Subscribe([this, &watch](const bool& visible) {
        watch.shown = visible;
        Recompute();
      });
    }
    Recompute();
  });
}

void ComponentOverlayPointer::Recompute() {
  const bool covered = levelsMap_.shown || progressionWindow_.shown;
  // Does nothing when the owner is already in the wanted state.
  if (Owner().ActiveSelf() == !covered) return;
  Owner().SetActive(!covered);
}

bool ComponentOverlayPointer::Goal(engine::Vec2& position, engine::Vec2& direction) const {
  const engine::GameObject* followed = target.Get();
  camera::ServiceCamera* service = camera::ServiceCamera::Container().Resolve(true).Get();
  const engine::Camera* view = service != nullptr ? service->Camera() : nullptr;
  // On false both outputs stay unwritten, so the caller must not read them.
  if (followed == nullptr || view == nullptr) return false;

  const engine::Vec3 pos = followed->Tf().Position();
  const engine::Vec3 lifted = pos + engine::kVec3Up * elevation;
  if (service->CantSee(lifted)) {
    engine::Vec3 projected = camera::WorldToScreenPoint(*view, pos);
    // Behind the camera the picture is mirrored: turn it back so the arrow points the
    // right way round.
    if (projected.z < 0.0f) {
      projected.x = -projected.x;
      projected.y = -projected.y;
    }
    const engine::Screen& screen = GetWorld().GetScreen();
    const auto width = static_cast<float>(screen.Width());
    const auto height = static_cast<float>(screen.Height());
    // With a width of 1080 and padding of 100, x 1500 is held at 980. The inner max keeps the
    // upper bound from falling below the lower one on a narrow screen, which std::clamp requires.
    position = {std::clamp(projected.x, paddingX, std::max(paddingX, width - paddingX)),
                std::clamp(projected.y, paddingY, std::max(paddingY, height - paddingY))};
    // Measured from the screen's centre to the unclamped point, so padding does not bend the
    // heading.
    direction = {projected.x - width / 2.0f, projected.y - height / 2.0f};
  } else {
    const engine::Vec3 projected = camera::WorldToScreenPoint(*view, lifted);
    position = {projected.x, projected.y};
    // A visible target has the arrow above it, at the lifted point, aiming straight down.
    direction = {0.0f, -1.0f};
  }
  return true;
}

void ComponentOverlayPointer::OnUpdate() {
  engine::Vec2 goal;
  engine::Vec2 direction;
  if (!Goal(goal, direction)) return;
  // Capped at 1 so that a long frame lands on the goal instead of overshooting it.
  const float t = engine::Clamp01(GetWorld().Time().deltaTime * lerpSpeed);
  const engine::Vec2 at = ScreenPosition();
  SetScreenPosition(at + (goal - at) * t);

  if (engine::GameObject* arrow = pointer.Get()) {
    const engine::Vec3 up = arrow->Tf().Up();
    engine::Vec2 current(up.x, up.y);
    // Pointing exactly away from the goal, the blend would only shrink the arrow and never
    // turn it (an arrow that starts upright over a visible target): start the turn off.
    if (glm::dot(direction, direction) > 0.0f && glm::dot(current, current) > 0.0f &&
        glm::dot(glm::normalize(current), glm::normalize(direction)) < -kOppositeCosine) {
      // Adds a small perpendicular part: an up of (0, 1) becomes (-0.01, 1), which gives the blend
      // a side to turn towards.
      current += engine::Vec2(-current.y, current.x) * kTurnNudge;
    }
    const engine::Vec2 next = current + (direction - current) * t;
    // A zero vector has no heading, so the arrow keeps its rotation.
    if (glm::dot(next, next) > 0.0f) arrow->Tf().SetRotation(UpRotation(next));
  }
}

engine::Vec2 ComponentOverlayPointer::ScreenPosition() const {
  if (const auto* rect = Owner().GetComponent<engine::RectTransform>()) {
    const engine::Rect screen = rect->ScreenRect();
    // The pivot is a fraction of the rectangle: a minimum of 100, size 50 and pivot 0.5 give 125.
    return screen.Min() + screen.Size() * rect->Pivot();
  }
  const engine::Vec3 p = Tf().Position();
  return {p.x, p.y};
}

void ComponentOverlayPointer::SetScreenPosition(const engine::Vec2& position) {
  if (auto* rect = Owner().GetComponent<engine::RectTransform>()) {
    // Converts pixels to canvas units: 540 pixels at a scale of 2 become 270.
    rect->SetCanvasPosition(position / CanvasScale(Owner()));
    return;
  }
  Tf().SetPosition(engine::Vec3(position, 0.0f));
}

}  // namespace modules::joystick
