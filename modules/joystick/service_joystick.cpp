/*
 * Turns pointer events on the input surface into Press, Move and Release commands and hands them
 * to the top living listener of a stack. A press fixes the origin, moves measure the drag from it
 * and turn it to the camera's heading, and every way of ending a gesture runs through Up. Changing
 * the stack with Register or Release ends the gesture first. Clicks take a separate path: a ray
 * into the world that looks for a clickable object.
 */
#include "modules/joystick/service_joystick.h"

#include <algorithm>
#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/presentation/camera.h"
#include "engine/world/world.h"
#include "modules/camera/camera_projection.h"
#include "modules/camera/service_camera.h"
#include "modules/joystick/i_clickable.h"

namespace modules::joystick {

namespace {

constexpr float kMinDeltaLength = 0.00001f;

engine::Handle<PointerRelease> AsPointerRelease(ServiceJoystick& service) {
  return engine::Handle<PointerRelease>(static_cast<PointerRelease*>(&service));
}

void SetActive(const engine::Handle<engine::RectTransform>& rect, bool active) {
  if (engine::RectTransform* r = rect.Get()) r->Owner().SetActive(active);
}

}  // namespace

core::dependency_management::SingleContainer<ServiceJoystick>& ServiceJoystick::Container() {
  return core::dependency_management::KelLocator::Single<ServiceJoystick>();
}

void ServiceJoystick::OnCreate() {
  Container().Attach(engine::Handle<ServiceJoystick>(this));
  core::dependency_management::KelLocator::Single<PointerRelease>().Attach(AsPointerRelease(*this));
  SetVisible(false);
}

void ServiceJoystick::OnDestroy() {
  Container().Detach(engine::Handle<ServiceJoystick>(this));
  core::dependency_management::KelLocator::Single<PointerRelease>().Detach(AsPointerRelease(*this));
}

void ServiceJoystick::Register(JoystickListener listener) {
  // Must come before the push: the listener on top until now gets the Release and can stop,
  // instead of being covered with its last Move still in effect.
  ForcePointerUp();
  listeners_.Push(std::move(listener));
}

void ServiceJoystick::Release(const JoystickListener& listener) {
  // Must come before the removal, so that a listener leaving the top still receives the Release of
  // its gesture.
  ForcePointerUp();
  listeners_.Remove(listener);
}

void ServiceJoystick::ForcePointerUp() {
  Up();
}

void ServiceJoystick::OnPointerDown(const engine::PointerEventData& event) {
  pressed_ = true;
  pressPosition_ = event.position;
  SetVisible(true);
  if (engine::RectTransform* a = anchor.Get()) a->SetAnchoredPosition(event.position);
  if (engine::RectTransform* s = stick.Get()) s->SetAnchoredPosition(event.position);
  Send(CommandJoystick{JoystickState::Press, engine::Vec2(0.0f)});
}

void ServiceJoystick::OnPointerMove(const engine::PointerEventData& event) {
  // After a forced release the finger may still be down; its moves are ignored until the next
  // pointer down.
  if (!pressed_) return;
  const engine::Vec2 delta = event.position - pressPosition_;
  const float length = glm::length(delta);
  // The knob stays within maxOffset of the press point: with a maximum of 100, a drag of (300,
  // 400) has length 500 and puts the knob at (60, 80).
  const engine::Vec2 knob =
      length > maxOffset && length > 0.0f ? delta * (maxOffset / length) : delta;
  if (engine::RectTransform* s = stick.Get()) s->SetAnchoredPosition(pressPosition_ + knob);

  // Deflection grows linearly up to the maximum: a drag of (30, 40) has length 50, so magnitude
  // 0.5 and direction (0.6, 0.8) make (0.3, 0.4) before the camera turn.
  const float magnitude = maxOffset > 0.0f ? std::clamp(length / maxOffset, 0.0f, 1.0f) : 1.0f;
  const engine::Vec2 direction = length > kMinDeltaLength ? delta / length : engine::Vec2(0.0f);
  Send(CommandJoystick{JoystickState::Move, RotateToCamera(direction * magnitude)});
}

void ServiceJoystick::OnPointerUp(const engine::PointerEventData& /*event*/) {
  Up();
}

void ServiceJoystick::OnPointerClick(const engine::PointerEventData& event) {
  camera::ServiceCamera* service = camera::ServiceCamera::Container().Resolve(true).Get();
  const engine::Camera* view = service != nullptr ? service->Camera() : nullptr;
  if (view == nullptr) return;
  const engine::Ray ray = camera::ScreenPointToRay(*view, event.position);
  const auto hit = GetWorld().Physics().Raycast(ray);
  if (!hit || hit->collider == nullptr) return;
  // The lookup is on the object that owns the hit collider, so the clickable component has to sit
  // on that same object.
  if (IClickable* clickable = hit->collider->Owner().GetComponent<IClickable>()) {
    clickable->OnClick();
  }
}

void ServiceJoystick::Up() {
  pressed_ = false;
  // Counted even when no touch was held, because the keyboard compares this number to notice that
  // its gesture has ended.
  ++releaseCount_;
  SetVisible(false);
  Send(CommandJoystick{JoystickState::Release, engine::Vec2(0.0f)});
}

void ServiceJoystick::Send(const CommandJoystick& command) {
  _joyValue = command;
  // The listener is held by value, since its call may register or release listeners and so change
  // the stack.
  if (const JoystickListener top = LiveTop()) top(command);
}

// Dead listeners beneath a living one stay in the stack until they come to the top.
JoystickListener ServiceJoystick::LiveTop() {
  while (!listeners_.Empty() && !listeners_.Peek().OwnerAlive()) listeners_.Pop();
  return listeners_.Peek();
}

void ServiceJoystick::SetVisible(bool visible) {
  SetActive(anchor, visible);
  SetActive(stick, visible);
}

engine::Vec2 ServiceJoystick::RotateToCamera(engine::Vec2 joystickPos) {
  engine::Quat heading = engine::QuatIdentity();
  if (camera::ServiceCamera* service = camera::ServiceCamera::Container().Resolve(true).Get()) {
    engine::Vec3 forward = service->Tf().Forward();
    forward.y = 0.0f;
    // A camera looking straight up or down has no heading once flattened; the identity rotation
    // then keeps the world axes.
    if (glm::dot(forward, forward) > 0.0f) heading = engine::QuatLookRotation(forward);
  }
  // The stick's up axis becomes world z, so pushing up means moving along the camera's flattened
  // forward direction.
  const engine::Vec3 turned = heading * engine::Vec3(joystickPos.x, 0.0f, joystickPos.y);
  engine::Vec2 result(turned.x, turned.z);
  const float length = glm::length(result);
  // Caps longer input and rounding from the rotation: (3, 4) becomes (0.6, 0.8), while shorter
  // deflections keep their length.
  if (length > 1.0f) result /= length;
  return result;
}

}  // namespace modules::joystick
