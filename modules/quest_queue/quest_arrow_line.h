#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"

namespace modules::quest_queue {

// A flat line on the floor between two points, drawn by stretching `body` (a thin box
// child) from the first point to the second, with `head` (the arrow's tip) at the second.
class QuestArrowLine : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<engine::GameObject> body;
  engine::Handle<engine::GameObject> head;
  float width = 0.35f;

  void SetPoints(const engine::Vec3& start, const engine::Vec3& end);
  const engine::Vec3& Start() const { return start_; }
  const engine::Vec3& End() const { return end_; }

 private:
  engine::Vec3 start_{0.0f};
  engine::Vec3 end_{0.0f};
};

}  // namespace modules::quest_queue
