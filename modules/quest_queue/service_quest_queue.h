#pragma once

#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/async/task_fwd.h"
#include "engine/objects/tracked.h"
#include "modules/quest_queue/a_quest.h"
#include "modules/quest_queue/i_quest_event_handler.h"

namespace modules::progression {
class ProgressionNode;
}

namespace modules::quest_queue {

// A venue's tutorial: the quests below this object, one current at a time in the order of
// their objects among their siblings. The index of the current quest is the `step` node's
// level, so a restart resumes where the player left; the queue's object goes once every
// quest is done.
class ServiceQuestQueue : public core::mvvm::AViewModel {
 public:
  static constexpr double kStartDelaySeconds = 1.0;

  static core::dependency_management::SingleContainer<ServiceQuestQueue>& Container() {
    return core::dependency_management::KelLocator::Single<ServiceQuestQueue>();
  }

  // Configuration.
  engine::Handle<progression::ProgressionNode> step;
  int sceneNumber = 0;

  // Whether the current quest's precondition holds (its arrows show).
  core::mvvm::ObservableData<bool> ArrowVisible{false};

  const std::vector<engine::Handle<AQuest>>& Quests() const { return quests_; }
  AQuest* Current() const { return current_.Get(); }
  // The index of the current quest; the number of quests once all are done.
  int QuestProgress() const;

  // Hands `payload` to the current quest when it takes payloads of that type.
  template <class T>
  void PushEvent(T payload) {
    if (auto* handler = dynamic_cast<IQuestEventHandler<T>*>(Current())) {
      handler->PushEvent(std::move(payload));
    }
  }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Task<> StartLater();
  void InitQuest();
  engine::Task<> CompleteQuest(bool automatic);
  void ShowArrows(AQuest& quest, bool shown);

  std::vector<engine::Handle<AQuest>> quests_;
  engine::Handle<AQuest> current_;
};

}  // namespace modules::quest_queue
