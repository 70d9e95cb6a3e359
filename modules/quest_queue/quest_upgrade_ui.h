#pragma once

#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/tracked.h"
#include "modules/quest_queue/a_quest.h"

namespace modules::progression {
class ModelProgressionWindow;
class ProgressionNode;
}  // namespace modules::progression

namespace modules::quest_queue {

// Done when `node` reaches `targetLevel`, however it was bought. While it is current its
// hint walks the player through the progression window: open it (Step1), pick the tab
// `tabIndex` (Step2), press buy (Step3).
class QuestUpgradeUI : public AQuest {
 public:
  // Configuration; without a window the venue's registered one is read.
  engine::Handle<progression::ModelProgressionWindow> window;
  int tabIndex = 2;
  engine::Handle<progression::ProgressionNode> node;
  int targetLevel = 1;

  core::mvvm::ObservableData<bool> Step1{false};
  core::mvvm::ObservableData<bool> Step2{false};
  core::mvvm::ObservableData<bool> Step3{false};

  bool Done() override;
  // The window the hints are about, if there is one.
  progression::ModelProgressionWindow* Window() const;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnUpdate() override;

 private:
  void ShowStep(int step);
};

}  // namespace modules::quest_queue
