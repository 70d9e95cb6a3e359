#pragma once

#include <string>
#include <vector>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table.h"
#include "modules/stacking/stackable_converter_entry.h"
#include "modules/stacking/stackable_converter_level.h"
#include "modules/triggers/signal_trigger.h"

namespace modules::stacking {

class ModelStackableBatch;

// A station that takes a set of input items from its input piles and, after the
// conversion time of its level, pushes one result item onto its output pile. It works
// while someone stands in its area, or by itself once its operator is hired.
class ModelStackableConverter : public progression::ProgressionBuilding {
 public:
  // Configuration.
  progression::ProgressionTable<StackableConverterLevel> channel;
  progression::ProgressionTable<StackableConverterOperatorLevel> channelOperator;
  engine::Handle<engine::GameObject> conversionPoint;  // this object when unset
  std::vector<StackableConverterEntry> source;
  engine::Handle<ModelStackableBatch> result;
  // The bool on the activator's view model that plays its working animation.
  std::string activatorAnimation;

  core::mvvm::ObservableData<bool> IsWork{false};
  // The inputs of one conversion are in.
  core::mvvm::ObservableData<bool> IsLoaded{false};
  // 0 to 1 through the current conversion.
  core::mvvm::ObservableData<float> Progress{0.0f};
  core::mvvm::ObservableCommand<triggers::SignalTrigger> ChannelHitbox;

  // The operator node's level; 0 without one.
  int OperatorLevel() const;

  void OnLevel(int level);
  void LoadIfNeeded();
  void TickConversion();
  void FinishConversion();
  void OnHitbox(const triggers::SignalTrigger& signal);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  // The building's level; a converter without a building node stands from the start.
  int BuildingLevel() const;
  engine::Transform& PointTf() const;
  void SetActivatorFlag(const triggers::SignalTrigger& signal, bool value) const;

  engine::Subscription level_;
  bool warnedTiming_ = false;
};

}  // namespace modules::stacking
