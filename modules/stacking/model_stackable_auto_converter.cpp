/*
 * Counts seconds of frame time in Progress and, when they reach the conversion time, calls
 * ProduceInto for the output pile and starts again at zero. Two subscriptions feed the update: the
 * pile's IsFull sets _isFull, which pauses the count, and the channel's level sets the time and
 * the pile's capacity. The building's own level is a separate gate, read on each update.
 */
#include "modules/stacking/model_stackable_auto_converter.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/stacking/stackable_production.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelStackableAutoConverter::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("IsWork", &ModelStackableAutoConverter::IsWork)
          .Add("IsLoaded", &ModelStackableAutoConverter::IsLoaded)
          .Add("Progress", &ModelStackableAutoConverter::Progress)
          .Add("ChannelHitbox", &ModelStackableAutoConverter::ChannelHitbox);
  return table;
}

void ModelStackableAutoConverter::OnCreate() {
  if (ModelStackableBatch* output = result.Get()) {
    // Subscribed before the level is applied, since OnLevel sets the pile's capacity and a change
    // of IsFull that follows from it must reach _isFull.
    full_ = output->IsFull.Subscribe([this](const bool& full) { _isFull = full; });
  }
  if (core::mvvm::ReadOnlyObservable<int>* level = channel.NodeLevel()) {
    level_ = level->Subscribe([this](const int& value) { OnLevel(value); });
  } else {
    OnLevel(0);
  }
}

void ModelStackableAutoConverter::OnDestroy() {
  full_.Reset();
  level_.Reset();
}

int ModelStackableAutoConverter::BuildingLevel() const {
  const core::mvvm::ReadOnlyObservable<int>* level = NodeLevel();
  return level != nullptr ? level->Value() : 1;
}

void ModelStackableAutoConverter::OnLevel(int /*level*/) {
  const StackableConverterLevel& row = channel.Level();
  if (ModelStackableBatch* output = result.Get()) {
    // The multiplier is the whole capacity here, not a factor on a configured number, and it is
    // rounded down: 4.9 gives 4.
    output->Capacity.SetValue(static_cast<int>(std::floor(row.capacityMultiplier)));
  }
  // A table without rows keeps the configured time.
  if (!channel.Levels().empty()) _conversionTime = row.duration;
}

void ModelStackableAutoConverter::OnUpdate() {
  if (BuildingLevel() <= 0) return;
  // Progress is kept while the pile is full, so the count resumes where it stopped once there is
  // room.
  if (_isFull) {
    IsWork.SetValue(false);
    return;
  }
  if (_conversionTime <= 0.0f) {
    // Content refuses such a time; one set in code produces nothing rather than an item
    // every frame.
    if (!warnedTiming_) {
      warnedTiming_ = true;
      engine::Log::Error(
          fmt::format("ModelStackableAutoConverter {}: duration must be greater than 0, got {}",
                      Owner().Path(), _conversionTime),
          Owner().Path());
    }
    IsWork.SetValue(false);
    return;
  }
  IsWork.SetValue(true);
  Progress.SetValue(Progress.Value() + GetWorld().Time().deltaTime);
  if (Progress.Value() < _conversionTime) return;
  // Time beyond the conversion time is dropped: at 3 s, a progress of 2.98 and a frame of 0.05
  // reach 3.03, and the 0.03 is lost. One update makes at most one item.
  Progress.SetValue(0.0f);
  if (ModelStackableBatch* output = result.Get()) {
    ProduceInto(*output, conversionPoint.Get() != nullptr ? conversionPoint.Get()->Tf() : Tf(),
                true);
  }
}

}  // namespace modules::stacking
