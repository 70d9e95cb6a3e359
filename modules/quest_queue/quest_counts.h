#pragma once

#include "engine/objects/tracked.h"
#include "modules/quest_queue/a_quest.h"

namespace modules::looting {
class LootableDefinition;
}
namespace modules::stacking {
class ModelStack;
class StackableDefinition;
}  // namespace modules::stacking

namespace modules::quest_queue {

// Done when the balance of `type` reaches `requiredAmount`; spending moves it back.
class QuestLootAmount : public AQuestCount {
 public:
  // Content names it "definition": a component's "type" is its registered type.
  engine::Handle<looting::LootableDefinition> type;
  int requiredAmount = 0;

  int Current() override;
  int Target() override { return requiredAmount; }
};

// Done when a stack holds `count` items of `definition`.
class QuestStackCount : public AQuestCount {
 public:
  engine::Handle<stacking::ModelStack> stack;
  int count = 0;
  engine::Handle<stacking::StackableDefinition> definition;

  int Current() override;
  int Target() override { return count; }
};

}  // namespace modules::quest_queue
