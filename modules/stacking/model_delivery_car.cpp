/*
 * Runs an endless tween sequence that moves the car between outPos and its local origin and
 * switches the gate, the truck and the source's Muted flag on the way. The level subscription
 * starts it once; later levels change nothing, because OnLevel leaves a running sequence alone.
 * SetTruck switches truck and source together, inside the span in which the gate is open.
 */
#include "modules/stacking/model_delivery_car.h"

#include "core/ez_tween/ez.h"
#include "engine/math/math_util.h"
#include "engine/world/world_random.h"
#include "modules/stacking/model_stackable_source.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelDeliveryCar::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("TruckOpen", &ModelDeliveryCar::TruckOpen)
          .Add("GateOpen", &ModelDeliveryCar::GateOpen);
  return table;
}

void ModelDeliveryCar::OnCreate() {
  if (core::mvvm::ReadOnlyObservable<int>* level = NodeLevel()) {
    level_ = level->Subscribe([this](const int& value) { OnLevel(value); });
  } else {
    // Without a node, level 1 stands in, which passes the test in OnLevel and starts the loop at
    // once.
    OnLevel(1);
  }
}

void ModelDeliveryCar::OnDestroy() {
  level_.Reset();
  if (sequence_) sequence_->Clear();
  sequence_.reset();
  // A car that is gone holds its source back no more.
  SetSourceMuted(false);
}

void ModelDeliveryCar::OnLevel(int level) {
  if (level > 0 && !Running()) StartLoop();
}

engine::Transform& ModelDeliveryCar::CarTf() const {
  if (engine::GameObject* body = car.Get()) return body->Tf();
  return Tf();
}

void ModelDeliveryCar::SetSourceMuted(bool muted) const {
  if (ModelStackableSource* supplied = source.Get()) supplied->Muted = muted;
}

void ModelDeliveryCar::SetTruck(bool open) {
  // The source works exactly while the truck stands open.
  SetSourceMuted(!open);
  TruckOpen.SetValue(open);
}

void ModelDeliveryCar::StartLoop() {
  // Muted already here, because the first SetTruck comes only after the delay, the drive in and
  // the gate.
  SetSourceMuted(true);
  CarTf().SetLocalPosition(outPos);
  // Drawn once, outside the loop, so the rounds all wait equally long. With the defaults and a
  // draw of 0.4 the wait is 2 s and a round takes 2 + 5 + 1 + 10 + 1 + 5 = 24 s.
  delay_ = engine::GlobalRandom().Value() * initialDelaySpread;

  const engine::Handle<ModelDeliveryCar> self(this);
  // Both helpers capture a handle, so a step that runs after the car is gone does nothing.
  const auto drive = [self](engine::Vec3 from, engine::Vec3 to) {
    return [self, from, to](const core::ez_tween::EZData& data) {
      if (ModelDeliveryCar* vehicle = self.Get()) {
        vehicle->CarTf().SetLocalPosition(engine::Lerp(from, to, data.Linear));
      }
    };
  };
  const auto act = [self](auto step) {
    return [self, step] {
      if (ModelDeliveryCar* vehicle = self.Get()) step(*vehicle);
    };
  };
  sequence_ = core::ez_tween::EZ::Spawn();
  sequence_->Loop()
      .Delay(delay_)
      .Tween(moveDuration, drive(outPos, engine::kVec3Zero))
      .Call(act([](ModelDeliveryCar& vehicle) { vehicle.GateOpen.SetValue(true); }))
      .Delay(kGateSeconds)
      .Call(act([](ModelDeliveryCar& vehicle) { vehicle.SetTruck(true); }))
      .Delay(workTime)
      .Call(act([](ModelDeliveryCar& vehicle) { vehicle.SetTruck(false); }))
      .Delay(kGateSeconds)
      .Call(act([](ModelDeliveryCar& vehicle) { vehicle.GateOpen.SetValue(false); }))
      .Tween(moveDuration, drive(engine::kVec3Zero, outPos));
}

}  // namespace modules::stacking
