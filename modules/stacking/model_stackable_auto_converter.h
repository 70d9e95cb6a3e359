#pragma once

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table.h"
#include "modules/stacking/stackable_converter_level.h"
#include "modules/triggers/signal_trigger.h"

namespace modules::stacking {

class ModelStackableBatch;

// A station that makes one result item from nothing per conversion time until its output
// pile is full. Its level gives the time and the pile's capacity.
class ModelStackableAutoConverter : public progression::ProgressionBuilding {
 public:
  static constexpr float kDefaultConversionSeconds = 3.0f;

  // Configuration.
  progression::ProgressionTable<StackableConverterLevel> channel;
  engine::Handle<engine::GameObject> conversionPoint;  // this object when unset
  engine::Handle<ModelStackableBatch> result;
  // Replaced by the level's duration.
  float _conversionTime = kDefaultConversionSeconds;

  core::mvvm::ObservableData<bool> IsWork{false};
  // Nothing is ever taken in, so it stays false.
  core::mvvm::ObservableData<bool> IsLoaded{false};
  // Seconds into the current item.
  core::mvvm::ObservableData<float> Progress{0.0f};
  // Published for the station's area; the automatic converter does not listen to it.
  core::mvvm::ObservableCommand<triggers::SignalTrigger> ChannelHitbox;

  bool IsOutputFull() const { return _isFull; }

  void OnLevel(int level);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  // The building's level; a converter without a building node stands from the start.
  int BuildingLevel() const;

  bool _isFull = false;
  engine::Subscription full_;
  engine::Subscription level_;
  bool warnedTiming_ = false;
};

}  // namespace modules::stacking
