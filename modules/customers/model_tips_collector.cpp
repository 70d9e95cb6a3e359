/*
 * Registers the jar in its container for as long as it lives, so that other code can find it
 * there, and turns each Pay into one Append of the configured amount.
 */
#include "modules/customers/model_tips_collector.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/looting/batches/model_lootable_batch.h"

namespace modules::customers {

core::dependency_management::SingleContainer<ModelTipsCollector>& ModelTipsCollector::Container() {
  return core::dependency_management::KelLocator::Single<ModelTipsCollector>();
}

void ModelTipsCollector::OnCreate() {
  Container().Attach(engine::Handle<ModelTipsCollector>(this));
}

void ModelTipsCollector::OnDestroy() {
  Container().Detach(engine::Handle<ModelTipsCollector>(this));
}

void ModelTipsCollector::Pay(const engine::Transform& fromPoint) {
  // With no live batch the tip is dropped silently.
  if (looting::ModelLootableBatch* jar = tipsBatch.Get()) jar->Append(fromPoint, tipsAmount);
}

}  // namespace modules::customers
