/*
 * Places a line's object at the first point, turns its z axis toward the second and fits the two
 * children along that axis.
 */
#include "modules/quest_queue/quest_arrow_line.h"

#include <glm/geometric.hpp>

namespace modules::quest_queue {

void QuestArrowLine::SetPoints(const engine::Vec3& start, const engine::Vec3& end) {
  start_ = start;
  end_ = end;
  const engine::Vec3 along = end - start;
  const float length = glm::length(along);
  engine::Transform& tf = OwnerTf();
  tf.SetPosition(start);
  // Points that almost coincide give no direction to normalise, so the former rotation stays.
  if (length > 1e-4f) tf.SetRotation(engine::QuatLookRotation(along / length));
  if (engine::GameObject* shaft = body.Get()) {
    // The box is stretched about its middle: for length 4 it sits at z 2 with z scale 4, its
    // thickness y untouched.
    shaft->Tf().SetLocalPosition(engine::Vec3(0.0f, 0.0f, length * 0.5f));
    shaft->Tf().SetLocalScale(engine::Vec3(width, shaft->Tf().LocalScale().y, length));
  }
  if (engine::GameObject* tip = head.Get()) {
    tip->Tf().SetLocalPosition(engine::Vec3(0.0f, 0.0f, length));
  }
}

}  // namespace modules::quest_queue
