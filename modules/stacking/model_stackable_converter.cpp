/*
 * Cycles through loading, converting and finishing: LoadIfNeeded takes one set of inputs and sets
 * IsLoaded, TickConversion advances Progress, and FinishConversion produces the result and clears
 * IsLoaded for the next set. Loading is tried on each update, whether or not anyone is there.
 * Progress is driven by OnUpdate once an operator is hired, and by the hitbox's Stay signals while
 * someone stands in the area. Both drivers work on the same Progress, IsLoaded and IsWork.
 */
#include "modules/stacking/model_stackable_converter.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/stacking/stackable_production.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/triggers/trigger_invoker.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelStackableConverter::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("IsWork", &ModelStackableConverter::IsWork)
          .Add("IsLoaded", &ModelStackableConverter::IsLoaded)
          .Add("Progress", &ModelStackableConverter::Progress)
          .Add("ChannelHitbox", &ModelStackableConverter::ChannelHitbox);
  return table;
}

void ModelStackableConverter::OnCreate() {
  if (core::mvvm::ReadOnlyObservable<int>* level = channel.NodeLevel()) {
    level_ = level->Subscribe([this](const int& value) { OnLevel(value); });
  } else {
    OnLevel(0);
  }
  ChannelHitbox.AddListener(this, &ModelStackableConverter::OnHitbox);
}

void ModelStackableConverter::OnDestroy() {
  level_.Reset();
  ChannelHitbox.RemoveListener(this, &ModelStackableConverter::OnHitbox);
}

int ModelStackableConverter::OperatorLevel() const {
  const core::mvvm::ReadOnlyObservable<int>* level = channelOperator.NodeLevel();
  // A missing operator node counts as 0, while BuildingLevel counts a missing node as 1: such a
  // station stands from the start but does not run by itself.
  return level != nullptr ? level->Value() : 0;
}

int ModelStackableConverter::BuildingLevel() const {
  const core::mvvm::ReadOnlyObservable<int>* level = NodeLevel();
  return level != nullptr ? level->Value() : 1;
}

engine::Transform& ModelStackableConverter::PointTf() const {
  if (engine::GameObject* point = conversionPoint.Get()) return point->Tf();
  return Tf();
}

void ModelStackableConverter::OnLevel(int /*level*/) {
  const float factor = channel.Level().capacityMultiplier;
  for (const StackableConverterEntry& entry : source) {
    if (ModelStackableBatch* pile = entry.batch.Get()) {
      // Rounded down per entry: a factor of 1.5 on a capacity of 5 gives 7.5, so the pile holds 7.
      pile->Capacity.SetValue(
          static_cast<int>(std::floor(factor * static_cast<float>(entry.capacity))));
    }
  }
}

void ModelStackableConverter::LoadIfNeeded() {
  if (IsLoaded.Value()) return;
  // An empty source list passes this check, so such a converter loads at once and needs no inputs.
  for (const StackableConverterEntry& entry : source) {
    // All or nothing: an entry that is short (or holds its items back) keeps every
    // input where it lies.
    if (!entry.CanHandOut()) return;
  }
  const engine::Vec3 into = PointTf().Position();
  for (const StackableConverterEntry& entry : source) entry.Pop(into, IsWork.Value());
  IsLoaded.SetValue(true);
}

void ModelStackableConverter::TickConversion() {
  const float duration = channel.Level().duration;
  if (duration <= 0.0f) {
    // Content refuses such a row; one made in code never converts rather than turning
    // out a result every frame.
    if (!warnedTiming_) {
      warnedTiming_ = true;
      engine::Log::Error(
          fmt::format("ModelStackableConverter {}: duration must be greater than 0, got {}",
                      Owner().Path(), duration),
          Owner().Path());
    }
    return;
  }
  // Progress is a share of the duration, not seconds: a frame of 0.1 s at a duration of 2 s adds
  // 0.05. A level change midway therefore keeps the share already done and alters only the pace of
  // the rest.
  Progress.SetValue(Progress.Value() + GetWorld().Time().deltaTime / duration);
  if (Progress.Value() < 1.0f) return;
  // Subtracting 1 carries the excess into the next conversion: 1.03 leaves 0.03. A tick finishes
  // at most one conversion, even when a long frame spans several.
  Progress.SetValue(Progress.Value() - 1.0f);
  FinishConversion();
}

void ModelStackableConverter::FinishConversion() {
  ModelStackableBatch* output = result.Get();
  // Without an output the inputs stay taken in: the next conversion finds them loaded.
  if (output == nullptr || ProduceInto(*output, PointTf(), IsWork.Value()) == nullptr) return;
  IsLoaded.SetValue(false);
}

void ModelStackableConverter::OnUpdate() {
  // Loading comes first, so with an operator a set taken in now starts converting in the same
  // update.
  LoadIfNeeded();
  // Without an operator the converter works only while someone stands at it.
  if (OperatorLevel() <= 0) return;
  // With an operator this is written on each update and so replaces whatever Enter or Exit put
  // into IsWork.
  IsWork.SetValue(IsLoaded.Value());
  if (IsLoaded.Value()) TickConversion();
}

void ModelStackableConverter::SetActivatorFlag(const triggers::SignalTrigger& signal,
                                               bool value) const {
  // The animation is optional: a missing name, invoker, view model or flag ends the call quietly,
  // and the conversion goes on without it.
  if (activatorAnimation.empty()) return;
  triggers::TriggerInvoker* invoker = signal.Invoker.Get();
  if (invoker == nullptr) return;
  core::mvvm::AViewModel* vm = invoker->VM();
  if (vm == nullptr) return;
  if (core::mvvm::ObservableData<bool>* flag = vm->GetData<bool>(activatorAnimation)) {
    flag->SetValue(value);
  }
}

void ModelStackableConverter::OnHitbox(const triggers::SignalTrigger& signal) {
  if (BuildingLevel() <= 0) return;
  switch (signal.State) {
    case triggers::TriggerState::Enter:
      SetActivatorFlag(signal, true);
      IsWork.SetValue(true);
      break;
    case triggers::TriggerState::Stay:
      if (IsLoaded.Value()) TickConversion();
      break;
    case triggers::TriggerState::Exit:
      SetActivatorFlag(signal, false);
      IsWork.SetValue(false);
      // Leaving discards the progress but not the inputs. IsLoaded stays set, so whoever steps in
      // next starts from 0 with the set already taken in.
      Progress.SetValue(0.0f);
      break;
  }
}

}  // namespace modules::stacking
