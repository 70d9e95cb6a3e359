#pragma once

#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/navigation/i_queueable.h"

namespace engine {
class SplineContainer;
}
namespace modules::conveyor {
class ModelStackableUpgradeable;
}
namespace modules::stacking {
class ModelStackableBatch;
}

namespace modules::customers {

class GoodsDefinition;

// A pick-up counter or shelf with a queue of its own: the customer at the front, once it
// stands at the line's start, takes goods from the pile.
class CustomerCollectPoint : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<stacking::ModelStackableBatch> batch;
  engine::Handle<engine::SplineContainer> queueSpline;
  float step = 1.0f;

  float SplineLength = 0.0f;

  static core::dependency_management::EntitySet<CustomerCollectPoint>& Set();

  // The pile's goods when they are orderable goods, else nothing.
  GoodsDefinition* Product() const;
  const std::vector<engine::Handle<navigation::IQueueable>>& CustomerQueue() const {
    return queue_;
  }
  int IndexOf(const navigation::IQueueable& customer) const;

  void Enqueue(navigation::IQueueable& customer);
  void Dequeue(navigation::IQueueable& customer);
  engine::Vec3 GetQueuePoint(const navigation::IQueueable& customer) const;
  engine::Vec3 GetLookDirection(const navigation::IQueueable& customer) const;
  bool CanService(navigation::IQueueable& customer) const;
  // The top item of the pile when it is an upgradeable product; anything else stays on
  // the pile.
  conveyor::ModelStackableUpgradeable* Pop();
  bool TryPop(conveyor::ModelStackableUpgradeable*& result);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec3 SplinePoint(float offset) const;

  std::vector<engine::Handle<navigation::IQueueable>> queue_;
};

}  // namespace modules::customers
