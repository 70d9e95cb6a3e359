#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "engine/math/vec.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/joystick/command_joystick.h"
#include "modules/progression/nodes/progression_table.h"

namespace modules::player {

class LookOverrideArea;

// Walks the character on the navigation mesh in the joystick's direction, at the speed of
// its level table (any deflection walks at full speed), and turns its body toward the
// walking direction or toward the target of the look-override area it stands in.
class NMWalkComponent : public core::mvvm::KelBehaviour {
 public:
  // Rate at which the body turns, per second of game time.
  static constexpr float kTurnRate = 30.0f;

  // Configuration.
  engine::Handle<engine::GameObject> body;
  progression::ProgressionTable<float> channelWalkSpeed;
  engine::Handle<boosters::BoosterDefinition> booster;
  float boosterMultiplier = 2.0f;

  // Animation speed factor: 0 after a release, 1 (or the booster's factor) while moving.
  core::mvvm::ObservableData<float> MoveSpeed{0.0f};
  core::mvvm::ObservableData<bool> BoosterActive{false};

  static core::dependency_management::EntitySet<LookOverrideArea>& LookOverrideAreas();

  // The navigation agent on this object or among its children.
  engine::NavAgent* Agent() { return ResolveChild<engine::NavAgent>(); }
  // World units per second at the walk-speed node's level.
  float Speed() const { return channelWalkSpeed.Level(); }
  float Boosted() const;
  const engine::Vec3& MoveDirection() const { return _moveDirection; }

  void OnJoystick(joystick::CommandJoystick state);

 protected:
  void OnUpdate() override;

 private:
  void TurnBody(float deltaTime);

  engine::Vec3 _moveDirection{0.0f};
};

}  // namespace modules::player
