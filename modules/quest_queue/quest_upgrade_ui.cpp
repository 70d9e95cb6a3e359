/*
 * Completes on a node's level alone, while OnUpdate separately works out which hint step fits the
 * progression window's present state. The steps are derived afresh on each visible update, so
 * closing the window or changing tab moves the hint back.
 */
#include "modules/quest_queue/quest_upgrade_ui.h"

#include "modules/progression/data_progression_card.h"
#include "modules/progression/model_progression_window.h"
#include "modules/progression/model_ui_level_progression.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::quest_queue {

const core::mvvm::PropertyTable& QuestUpgradeUI::Table() {
  // Built once, on the first call, and chained to the AQuest table so that the base properties can
  // still be found.
  static const core::mvvm::PropertyTable table = core::mvvm::PropertyTable(&AQuest::Table())
                                                     .Add("Step1", &QuestUpgradeUI::Step1)
                                                     .Add("Step2", &QuestUpgradeUI::Step2)
                                                     .Add("Step3", &QuestUpgradeUI::Step3);
  return table;
}

bool QuestUpgradeUI::Done() {
  const progression::ProgressionNode* n = node.Get();
  return n != nullptr && n->Level().Value() >= targetLevel;
}

progression::ModelProgressionWindow* QuestUpgradeUI::Window() const {
  if (progression::ModelProgressionWindow* configured = window.Get()) return configured;
  return progression::ModelProgressionWindow::Container().Resolve(true).Get();
}

void QuestUpgradeUI::OnUpdate() {
  // While hidden, the step flags keep their last values.
  if (!Visible.Value()) return;
  progression::ModelProgressionWindow* shown = Window();
  if (shown == nullptr || !shown->Visible().Value()) {
    ShowStep(1);
    return;
  }
  const progression::ModelUILevelProgression* list = shown->List();
  // The null check on the content matters: otherwise empty content would match a tab lookup that
  // returns null, and Step3 would show.
  const bool onTab = list != nullptr && list->Content.Value().Get() != nullptr &&
                     list->Content.Value().Get() == list->GetTabInfo(tabIndex);
  ShowStep(onTab ? 3 : 2);
}

void QuestUpgradeUI::ShowStep(int step) {
  // Exactly one flag ends up true: step 2 gives false, true, false.
  Step1.SetValue(step == 1);
  Step2.SetValue(step == 2);
  Step3.SetValue(step == 3);
}

}  // namespace modules::quest_queue
