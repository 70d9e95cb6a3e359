#pragma once

#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"

namespace modules::looting {
class ModelLootableBatch;
}

namespace modules::customers {

// The tip jar of a venue: tipping customers walk to its anchor and drop a fixed tip.
class ModelTipsCollector : public core::mvvm::AViewModel {
 public:
  // Configuration.
  int tipsAmount = 0;
  engine::Handle<engine::GameObject> customerAnchor;
  engine::Handle<looting::ModelLootableBatch> tipsBatch;

  static core::dependency_management::SingleContainer<ModelTipsCollector>& Container();

  void Pay(const engine::Transform& fromPoint);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace modules::customers
