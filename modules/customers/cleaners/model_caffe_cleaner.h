#pragma once

#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/customers/i_seat.h"

namespace engine {
class NavAgent;
}

namespace modules::customers::cleaners {

// A worker that, while its booster runs, walks to the nearest dirty table and makes its
// garbage vanish one piece a frame; otherwise it waits at its parking place.
class ModelCaffeCleaner : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<boosters::BoosterDefinition> definition;
  engine::Handle<engine::NavAgent> agent;
  engine::Handle<engine::GameObject> parking;
  float cleanRadius = 1.0f;

  // The table being cleaned.
  engine::Handle<ISeat> Seat;

  static core::dependency_management::SingleContainer<ModelCaffeCleaner>& Container();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  engine::Vec3 AgentPosition() const;
  bool Within(const engine::Vec3& point) const;
  engine::Handle<ISeat> NearestDirtySeat() const;
  void Idle();
};

}  // namespace modules::customers::cleaners
