#pragma once

#include <vector>

#include "core/dependency_management/marker_entity.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "core/state_machine/fsm.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_table.h"

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace modules::stacking {

class BatchWorkerSource;
class ModelStack;
class SWorkerAbstract;
class StackableDefinition;

// A hired helper that carries goods between piles. Its states only choose where to walk;
// the goods change hands through the piles' interactors, which its own stack polls as
// the player's does.
class ModelStackWorker : public core::dependency_management::MarkerEntity<ModelStackWorker> {
 public:
  ModelStackWorker();
  ~ModelStackWorker() override;

  // Configuration.
  std::vector<engine::Handle<StackableDefinition>> loadVariants;  // the kinds it may carry
  float patienceSeconds = 5.0f;  // how long undeliverable goods are held before recycling
  progression::ProgressionTable<float> channelSpeed;  // walking speed per speed level

  // The agent's speed fraction, for the walk animation.
  core::mvvm::ObservableData<float> Speed{0.0f};
  engine::Handle<engine::GameObject> ChillPoint;
  engine::Handle<engine::GameObject> RecyclePoint;
  core::state_machine::FSM<ModelStackWorker, SWorkerAbstract> Fsm;

  static core::dependency_management::EntitySet<ModelStackWorker>& Set() {
    return MarkerEntity::Set();
  }

  // The carried stack in its children.
  ModelStack* Stack();
  engine::NavAgent* Agent();
  core::mvvm::ObservableData<bool>* IsHolding();
  core::mvvm::ReadOnlyObservable<int>* SpeedLevel() const { return channelSpeed.NodeLevel(); }
  engine::Vec3 Position() const { return Tf().Position(); }
  // Whether an item of `kind` is in its stack (flights towards it aside).
  bool Carries(const StackableDefinition* kind);
  // Kept between searches for a source, so that looking for work allocates nothing.
  std::vector<BatchWorkerSource*>& SourceScratch() { return sourceScratch_; }

  // Puts the worker at `spawnPoint`, facing as it does, and starts it looking for work.
  void Init(const engine::Transform& spawnPoint, const engine::Handle<engine::GameObject>& chill,
            const engine::Handle<engine::GameObject>& recycle);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void ApplySpeed();

  engine::Subscription speedLevel_;
  std::vector<BatchWorkerSource*> sourceScratch_;
};

}  // namespace modules::stacking
