#pragma once

#include "core/mvvm/comparsion_mode.h"
#include "engine/objects/tracked.h"
#include "modules/quest_queue/a_quest.h"

namespace modules::looting {
class ModelLootableBatch;
}
namespace modules::stacking {
class ModelStack;
class ModelStackableBatch;
class ModelStackableMerger;
class StackableDefinition;
}  // namespace modules::stacking

namespace modules::quest_queue {

// Done when the number of coins on a money pile compares with `count` (inverted by `invert`).
class QuestLootableBatch : public AQuest {
 public:
  engine::Handle<looting::ModelLootableBatch> batch;
  core::mvvm::ComparsionMode mode = core::mvvm::ComparsionMode::Exact;
  int count = 0;
  bool invert = false;

  bool Done() override;
};

// Done when the merger cells holding `requiredDefinition` compare with `amount`.
class QuestMergerCondition : public AQuest {
 public:
  engine::Handle<stacking::ModelStackableMerger> merger;
  engine::Handle<stacking::StackableDefinition> requiredDefinition;
  core::mvvm::ComparsionMode mode = core::mvvm::ComparsionMode::Exact;
  int amount = 0;

  bool Done() override;
};

// Done when a stack's item count compares with `count`.
class QuestStackComparsion : public AQuest {
 public:
  engine::Handle<stacking::ModelStack> stack;
  core::mvvm::ComparsionMode mode = core::mvvm::ComparsionMode::Exact;
  int count = 0;
  bool invert = false;

  bool Done() override;
};

// Done when a pile's amount compares with `count`.
class QuestStackableBatch : public AQuest {
 public:
  engine::Handle<stacking::ModelStackableBatch> batch;
  core::mvvm::ComparsionMode mode = core::mvvm::ComparsionMode::Exact;
  int count = 0;
  bool invert = false;

  bool Done() override;
};

}  // namespace modules::quest_queue
