#pragma once

#include "engine/async/task_fwd.h"
#include "modules/quest_queue/a_quest.h"

namespace modules::quest_queue {

// Done once `delaySeconds` of game time have passed since it became current.
class QuestDelay : public AQuest {
 public:
  float delaySeconds = 0.0f;

  bool Done() override { return isDone_; }
  void OnEnter() override;

 private:
  engine::Task<> Wait();
  bool isDone_ = false;
};

}  // namespace modules::quest_queue
