#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "modules/quest_queue/i_quest_arrow_system.h"
#include "modules/quest_queue/quest_arrow_book.h"
#include "modules/quest_queue/quest_arrow_line.h"

namespace modules::quest_queue {

// Guidance as lines on the floor from the player toward each target.
class ServiceQuestArrowLine : public core::mvvm::KelBehaviour, public IQuestArrowSystem {
 public:
  // Where a line stops short of its ends.
  static constexpr float kEndGap = 1.0f;
  // The target end is taken this high above the target.
  static constexpr float kTargetRaise = 3.0f;

  // Configuration.
  engine::Handle<engine::Template> arrowPrefab;
  float vOffset = 1.0f;

  void Add(Targets targets) override;
  void Remove(Targets targets) override;
  QuestArrowLine* ArrowOf(const engine::Handle<engine::GameObject>& target) const {
    return book_.ArrowOf(target);
  }
  std::size_t ArrowCount() const { return book_.Count(); }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  QuestArrowBook<QuestArrowLine> book_;
};

}  // namespace modules::quest_queue
