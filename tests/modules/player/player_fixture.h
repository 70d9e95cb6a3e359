#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_floor.h"
#include "engine/objects/game_object.h"
#include "modules/camera/camera_state.h"
#include "modules/player/model_player.h"
#include "modules/player/nm_walk_component.h"
#include "tests/modules/joystick/joystick_fixture.h"

namespace modules::player::testing {

// The joystick world with a 40 x 40 walkable floor around the origin and a character on it:
// a navigation agent, the walk component (4 units a second) turning its "Body" child, and
// the view model framing the character with its "Follow" camera state.
class PlayerWorld : public joystick::testing::JoystickWorld {
 public:
  static constexpr float kWalkSpeed = 4.0f;

  PlayerWorld() {
    engine::GameObject& floor = world->CreateObject("Floor");
    auto& walkable = floor.AddComponent<engine::NavMeshFloor>();
    walkable.center = engine::Vec3(0.0f, -0.05f, 0.0f);
    walkable.size = engine::Vec3(40.0f, 0.1f, 40.0f);
  }

  // The character at `position`; `configure` runs before its components are created.
  template <class Configure>
  ModelPlayer& MakePlayer(const engine::Vec3& position, Configure configure) {
    engine::GameObject& root = world->CreateObject("Player");
    root.SetActive(false);
    root.Tf().SetPosition(position);
    body = &world->CreateObject("Body", &root);
    engine::GameObject& follow = world->CreateObject("Follow", &root);
    follow.Tf().SetLocalRotation(engine::QuatFromEuler({45.0f, 0.0f, 0.0f}));
    cameraState = &follow.AddComponent<camera::CameraState>();
    agent = &root.AddComponent<engine::NavAgent>();
    walk = &root.AddComponent<NMWalkComponent>();
    walk->body = engine::Handle<engine::GameObject>(body);
    walk->channelWalkSpeed.levels = {kWalkSpeed};
    player = &root.AddComponent<ModelPlayer>();
    player->cameraState = engine::Handle<camera::CameraState>(cameraState);
    configure(root);
    root.SetActive(true);
    Frames(1);  // the agent joins the crowd
    return *player;
  }
  ModelPlayer& MakePlayer(const engine::Vec3& position = engine::Vec3(0.0f)) {
    return MakePlayer(position, [](engine::GameObject&) {});
  }

  engine::Vec3 Position() const { return player->Tf().Position(); }
  // Heading of the body on the ground, in degrees from +z toward +x.
  float BodyYaw() const {
    const engine::Vec3 f = body->Tf().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  ModelPlayer* player = nullptr;
  NMWalkComponent* walk = nullptr;
  engine::NavAgent* agent = nullptr;
  engine::GameObject* body = nullptr;
  camera::CameraState* cameraState = nullptr;
};

}  // namespace modules::player::testing
