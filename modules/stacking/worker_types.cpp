/*
 * Adds the worker side of stacking to the content registry, in one function that RegisterTypes
 * runs after the stacks, batches and production types.
 */
#include "modules/stacking/worker_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/stacking/batch_worker_source.h"
#include "modules/stacking/batch_worker_target.h"
#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/model_worker_spawner.h"
#include "modules/stacking/recycler_worker_target.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

void RegisterWorkerTypes(engine::TypeRegistry& registry) {
  registry.Component<BatchWorkerSource>("BatchWorkerSource")
      .Field("priority", &BatchWorkerSource::priority);
  registry.Component<BatchWorkerTarget>("BatchWorkerTarget");
  // The kind of goods has to be given here, unlike the priority of a BatchWorkerSource, which may
  // be left at its default.
  registry.Component<RecyclerWorkerTarget>("RecyclerWorkerTarget")
      .Required("requiredStackable", &RecyclerWorkerTarget::requiredStackable);
  // Zero patience passes; only a negative value is refused.
  registry.Component<ModelStackWorker>("ModelStackWorker")
      .Field("loadVariants", &ModelStackWorker::loadVariants)
      .Field("patienceSeconds", &ModelStackWorker::patienceSeconds,
             engine::checks::NotNegative<float>())
      .Field("channelSpeed", &ModelStackWorker::channelSpeed);
  // Without a prefab there would be nothing to spawn, so it is required, while the two points may
  // be left out.
  registry.Component<ModelWorkerSpawner>("ModelWorkerSpawner")
      .Base<progression::ProgressionBuilding>()
      .Required("prefab", &ModelWorkerSpawner::prefab)
      .Field("chillPoint", &ModelWorkerSpawner::chillPoint)
      .Field("recyclePoint", &ModelWorkerSpawner::recyclePoint);
}

}  // namespace modules::stacking
