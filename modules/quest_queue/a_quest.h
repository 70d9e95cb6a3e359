#pragma once

#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"

namespace modules::quest_queue {

class ServiceQuestQueue;

// One goal of a venue's tutorial. The queue below which it sits makes it current in turn;
// its panel shows while `Visible`, and its arrows point at `arrowTargets` while its
// precondition holds.
class AQuest : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> Visible{false};
  core::mvvm::ObservableData<bool> PreConditionHintVisible{false};
  core::mvvm::ObservableCommand<> FocusCamera;

  // Configuration.
  std::vector<engine::Handle<engine::GameObject>> arrowTargets;
  bool focusCameraAtStart = false;
  // Negative: completing the quest is not reported.
  int analyticsStep = -1;

  virtual bool Done() = 0;
  virtual void OnEnter() {}
  virtual void OnExit() {}
  virtual bool IsPreConditionSatisfied() { return true; }

  void Enter();
  void Exit();
  ServiceQuestQueue* QuestQueue();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

// A quest with a numeric goal: its panel shows "current/target" and a progress fraction.
class AQuestCount : public AQuest {
 public:
  core::mvvm::ObservableData<std::string> ProgressLabel;
  core::mvvm::ObservableData<float> Progress{0.0f};
  core::mvvm::ObservableCommand<> ProgressBounce;

  virtual int Current() = 0;
  virtual int Target() = 0;
  bool Done() override;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

}  // namespace modules::quest_queue
