#include "modules/stacking/stacking_types.h"

#include "core/mvvm/a_binding.h"
#include "engine/content/type_registry.h"
#include "modules/stacking/area_hide_stack.h"
#include "modules/stacking/component_stackable_batch_prewarm.h"
#include "modules/stacking/component_stackable_spawner.h"
#include "modules/stacking/model_stack.h"
#include "modules/stacking/model_stackable.h"
#include "modules/stacking/model_stackable_batch.h"
#include "modules/stacking/model_stackable_recycler.h"
#include "modules/stacking/stack_interactor.h"
#include "modules/stacking/stackable_definition.h"
#include "modules/stacking/vector2_int.h"

namespace modules::stacking {

namespace {

void RegisterStacks(engine::TypeRegistry& registry) {
  registry.Asset<StackableDefinition>("StackableDefinition")
      .Field("prefab", &StackableDefinition::prefab)
      .Field("icon", &StackableDefinition::icon)
      .Field("weight", &StackableDefinition::weight);
  registry.Component<ModelStackable>("ModelStackable").Field("height", &ModelStackable::height);
  registry.Component<ModelStack>("ModelStack")
      .Field("anchor", &ModelStack::anchor)
      .Field("lerpForce", &ModelStack::lerpForce)
      .Field("cooldown", &ModelStack::cooldown)
      .Field("vibrate", &ModelStack::vibrate)
      .Field("channelCapacity", &ModelStack::channelCapacity)
      .Field("booster", &ModelStack::booster)
      .Field("boosterMultiplier", &ModelStack::boosterMultiplier);
  registry.Component<StackInteractor>("StackInteractor").Base<core::mvvm::ABinding>();
  registry.Component<ModelStackableRecycler>("ModelStackableRecycler")
      .Field("unstackPoint", &ModelStackableRecycler::unstackPoint)
      .Field("recyclable", &ModelStackableRecycler::recyclable);
  registry.Component<AreaHideStack>("AreaHideStack");
}

void RegisterBatches(engine::TypeRegistry& registry) {
  registry.Record<Vector2Int>("Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
  registry.Component<ModelStackableBatch>("ModelStackableBatch")
      .Field("definition", &ModelStackableBatch::definition)
      .Field("anchor", &ModelStackableBatch::anchor)
      .Field("size", &ModelStackableBatch::size)
      .Field("table", &ModelStackableBatch::table)
      .Field("pushPoint", &ModelStackableBatch::pushPoint)
      .Field("popPoint", &ModelStackableBatch::popPoint)
      .Field("vibrateOnPush", &ModelStackableBatch::vibrateOnPush)
      .Field("denyConcurrentUse", &ModelStackableBatch::denyConcurrentUse);
  registry.Component<ComponentStackableBatchPrewarm>("ComponentStackableBatchPrewarm")
      .Field("batch", &ComponentStackableBatchPrewarm::batch)
      .Field("percent", &ComponentStackableBatchPrewarm::percent);
  registry.Component<ComponentStackableSpawner>("ComponentStackableSpawner")
      .Field("channelInitialAmount", &ComponentStackableSpawner::channelInitialAmount)
      .Field("batch", &ComponentStackableSpawner::batch);
}

}  // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
  // The record of ModelStack's capacity table (ProgressionTable<int>) belongs to the
  // progression types, which are registered before these.
  RegisterStacks(registry);
  RegisterBatches(registry);
}

}  // namespace modules::stacking
