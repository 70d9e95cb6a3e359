/*
 * Places the quest pointers once per late frame. Add and Remove hand targets to the book, and
 * OnLateUpdate has the book call back with a target and its pointer. A goal pose is chosen by
 * whether the target is on screen, and the pointer eases toward it from wherever it stands, so the
 * position set in Add is the start of its flight.
 */
#include "modules/quest_queue/service_quest_arrow_mesh.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/math_util.h"
#include "engine/world/world.h"
#include "modules/camera/service_camera.h"
#include "modules/quest_queue/arrow_anchor.h"

namespace modules::quest_queue {

namespace {

// Without a camera nothing is on screen.
bool OnScreen(const engine::Vec3& point) {
  camera::ServiceCamera* camera = camera::ServiceCamera::Container().Resolve(true).Get();
  return camera != nullptr && !camera->CantSee(point);
}

}  // namespace

void ServiceQuestArrowMesh::OnCreate() {
  Container().Attach(engine::Handle<IQuestArrowSystem>(this));
}

void ServiceQuestArrowMesh::OnDestroy() {
  Container().Detach(engine::Handle<IQuestArrowSystem>(this));
}

void ServiceQuestArrowMesh::Add(Targets targets) {
  const ArrowAnchor* anchor = ArrowAnchor::Container().Resolve(true).Get();
  for (const auto& target : targets) {
    // ServiceQuestQueue repeats Add on every update while its quest is ready, so only a pointer
    // returned by the book is moved to the player.
    if (QuestArrowPointer* pointer = book_.Add(GetWorld(), arrowPrefab, target)) {
      // It flies out from the player rather than from where it was last left.
      if (anchor != nullptr) pointer->OwnerTf().SetPosition(anchor->OwnerTf().Position());
    }
  }
}

void ServiceQuestArrowMesh::Remove(Targets targets) {
  for (const auto& target : targets) book_.Remove(GetWorld(), arrowPrefab, target);
}

void ServiceQuestArrowMesh::OnLateUpdate() {
  const ArrowAnchor* anchor = ArrowAnchor::Container().Resolve(true).Get();
  if (anchor == nullptr) return;
  const engine::FrameTime& time = GetWorld().Time();
  const float now = static_cast<float>(time.time);
  const float pulse = std::sin(now * pulseFrequency);
  // The share of the remaining way covered this frame: 0.2 for a lerpForce of 10 and a 0.02 s
  // frame. The clamp keeps frames over 0.1 s from overshooting the goal.
  const float follow = engine::Clamp01(lerpForce * time.deltaTime);
  const engine::Vec3 a = anchor->OwnerTf().Position();
  book_.Update(GetWorld(), arrowPrefab, [&](engine::GameObject& target, QuestArrowPointer& arrow) {
    const engine::Vec3 t = target.Tf().Position();
    engine::Vec3 goal;
    engine::Quat turn;
    if (!OnScreen(t)) {
      const float radius = pulseAmplitude * pulse + pointerDistance;
      const engine::Vec3 toTarget = t - a;
      const float distance = glm::length(toTarget);
      goal = engine::Vec3(t.x, verticalPointerOffset, t.z);
      // With the defaults the radius swings between 2 and 4. A target inside it keeps the pointer
      // at its own x and z, as a point on the circle would lie beyond it. Passing this test also
      // means distance is above zero for the division.
      if (radius >= 0.0f && distance > radius) {
        const engine::Vec3 out = a + toTarget / distance * radius;
        goal = engine::Vec3(out.x, verticalPointerOffset, out.z);
      }
      // Too short a vector has no usable direction, so the pointer keeps its rotation.
      turn = distance > 1e-4f ? engine::QuatLookRotation(toTarget / distance)
                              : arrow.OwnerTf().Rotation();
    } else {
      goal = engine::Vec3(t.x, pulseAmplitude * pulse + verticalTurningOffset, t.z);
      // The pointer looks straight down and spins because its up vector circles in the horizontal
      // plane, one turn in about 6.3 s at a turnSpeed of 1.
      const engine::Vec3 up(std::sin(now * turnSpeed), 0.0f, std::cos(now * turnSpeed));
      turn = engine::QuatLookRotation(engine::Vec3(0.0f, -1.0f, 0.0f), up);
    }
    engine::Transform& tf = arrow.OwnerTf();
    tf.SetPosition(engine::Lerp(tf.Position(), goal, follow));
    tf.SetRotation(glm::slerp(tf.Rotation(), turn, follow));
  });
}

}  // namespace modules::quest_queue
