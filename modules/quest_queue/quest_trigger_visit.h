#pragma once

#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "modules/quest_queue/a_quest.h"

namespace modules::quest_queue {

// Done when `visitor` stands inside the box collider on the quest's own object.
class QuestTriggerVisit : public AQuest {
 public:
  engine::Handle<engine::GameObject> visitor;

  bool Done() override;
};

}  // namespace modules::quest_queue
