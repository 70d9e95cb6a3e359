#pragma once

#include "engine/objects/tracked.h"
#include "modules/quest_queue/a_quest.h"

namespace modules::progression {
class ProgressionNode;
}

namespace modules::quest_queue {

// Done when `node` reaches `nodeLevelReq`. While the next step cannot be paid, its arrows
// hide and its hint (earn more first) shows.
class QuestNodeLevel : public AQuest {
 public:
  engine::Handle<progression::ProgressionNode> node;
  int nodeLevelReq = 1;

  bool Done() override;
  bool IsPreConditionSatisfied() override;
};

// As QuestNodeLevel, with the level shown as progress and no precondition.
class QuestNodeLevelCount : public AQuestCount {
 public:
  engine::Handle<progression::ProgressionNode> node;
  int nodeLevelReq = 1;

  int Current() override;
  int Target() override { return nodeLevelReq; }
};

// Grants `node` one step when it becomes current, and is done at once.
class QuestNodeUpgrader : public AQuest {
 public:
  engine::Handle<progression::ProgressionNode> node;

  bool Done() override;

 private:
  bool upgraded_ = false;
};

}  // namespace modules::quest_queue
