#pragma once

#include "core/ez_tween/ez_queue.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/progression/nodes/progression_building.h"

namespace modules::stacking {

class ModelStackableSource;

// A car that brings a source's supply in bursts, for ever: it drives in, opens its gate
// and then its truck, lets the source produce for `workTime`, closes and drives away.
// The source is muted except while the truck is open. It starts once its node is above
// level 0 (at once without a node); until then the source works as usual.
class ModelDeliveryCar : public progression::ProgressionBuilding {
 public:
  static constexpr float kGateSeconds = 1.0f;

  // Configuration.
  float initialDelaySpread = 5.0f;  // the wait before each arrival is drawn once in [0, this]
  engine::Handle<ModelStackableSource> source;
  float workTime = 10.0f;
  engine::Vec3 outPos{0.0f};  // the car's local position while away
  float moveDuration = 5.0f;
  engine::Handle<engine::GameObject> car;  // the moving body; this object when unset

  core::mvvm::ObservableData<bool> TruckOpen{false};
  core::mvvm::ObservableData<bool> GateOpen{false};

  // The loop runs (from the first level above 0 on).
  bool Running() const { return sequence_ != nullptr; }
  // The wait before each arrival, drawn when the loop started.
  float Delay() const { return delay_; }

  void OnLevel(int level);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void StartLoop();
  engine::Transform& CarTf() const;
  void SetSourceMuted(bool muted) const;
  void SetTruck(bool open);

  core::ez_tween::EZQueuePtr sequence_;
  engine::Subscription level_;
  float delay_ = 0.0f;
};

}  // namespace modules::stacking
