/*
 * Keeps the last joystick direction and applies it every frame, so a finger held still goes on
 * walking the character without new commands. OnJoystick only records the direction and the
 * animation factor; OnUpdate does the moving and turning.
 */
#include "modules/player/nm_walk_component.h"

#include <limits>

#include "engine/math/math_util.h"
#include "engine/world/world.h"
#include "modules/player/look_override_area.h"

namespace modules::player {

namespace {

// Anything shorter counts as no direction, which keeps the division by the length away from zero.
constexpr float kMinDirectionLength = 0.00001f;

}  // namespace

core::dependency_management::EntitySet<LookOverrideArea>& NMWalkComponent::LookOverrideAreas() {
  return LookOverrideArea::Set();
}

float NMWalkComponent::Boosted() const {
  const boosters::BoosterDefinition* running = booster.Get();
  return running != nullptr && running->Active() ? boosterMultiplier : 1.0f;
}

void NMWalkComponent::OnJoystick(joystick::CommandJoystick state) {
  switch (state.state) {
    case joystick::JoystickState::Release:
      MoveSpeed.SetValue(0.0f);
      _moveDirection = engine::kVec3Zero;
      return;
    case joystick::JoystickState::Move: {
      MoveSpeed.SetValue(Boosted());
      // The stick's y becomes z, turned by this object's rotation. Unrotated, a stick at (0.3,
      // 0.4) has length 0.5 and gives the direction (0.6, 0, 0.8).
      const engine::Vec3 turned =
          Tf().Rotation() * engine::Vec3(state.value.x, 0.0f, state.value.y);
      const float length = glm::length(turned);
      _moveDirection = length > kMinDirectionLength ? turned / length : engine::kVec3Zero;
      return;
    }
    case joystick::JoystickState::Press:
      // A touch alone changes nothing; walking begins with the first Move.
      return;
  }
}

void NMWalkComponent::OnUpdate() {
  const engine::FrameTime& time = GetWorld().Time();
  // Paused: nothing at all, not even turning.
  if (time.timeScale < std::numeric_limits<float>::denorm_min()) return;
  const engine::Vec3 direction = _moveDirection;
  const float speed = Speed();
  const float boosted = Boosted();
  const float deltaTime = time.deltaTime;

  const boosters::BoosterDefinition* running = booster.Get();
  BoosterActive.SetValue(running != nullptr && running->Active());
  TurnBody(deltaTime);

  engine::NavAgent* agent = Agent();
  // Off the mesh the character stays put, though its body has already turned.
  if (agent != nullptr && agent->IsOnNavMesh())
    agent->Move(direction * speed * boosted * deltaTime);
}

void NMWalkComponent::TurnBody(float deltaTime) {
  engine::GameObject* turned = body.Get();
  if (turned == nullptr) return;
  engine::Transform& bodyTf = turned->Tf();
  const engine::Vec3 at = bodyTf.Position();
  engine::Vec3 look = _moveDirection;
  for (const engine::Handle<LookOverrideArea>& handle : LookOverrideAreas()) {
    LookOverrideArea* area = handle.Get();
    if (area == nullptr || !area->Contains(at)) continue;
    if (const engine::GameObject* lookTarget = area->lookTarget.Get()) {
      const engine::Vec3 to = lookTarget->Tf().Position();
      // Height is left out so that the body stays upright.
      look = engine::Vec3(to.x - at.x, 0.0f, to.z - at.z);
    }
    // The first area holding the body decides, even without a target; the walking direction then
    // stands.
    break;
  }
  // A zero vector has no heading, so the body keeps its rotation.
  if (glm::dot(look, look) <= 0.0f) return;
  const engine::Quat target = engine::QuatLookRotation(look);
  // At 60 frames per second the weight is 30 / 60 = 0.5, half the remaining turn each frame.
  bodyTf.SetRotation(engine::Nlerp(bodyTf.Rotation(), target, deltaTime * kTurnRate));
}

}  // namespace modules::player
