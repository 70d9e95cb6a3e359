#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/presentation/camera.h"
#include "engine/world/world.h"
#include "modules/camera/camera_state.h"
#include "modules/camera/component_camera_zoom_area.h"
#include "modules/camera/service_camera.h"

namespace modules::camera::testing {

// A world on the virtual clock (a 1080 x 2340 portrait screen) with the camera service on
// "camera", a perspective camera at the origin looking along +z.
class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CameraFixture() {
    cameraObject = &world.CreateObject("camera");
    camera = &cameraObject->AddComponent<engine::Camera>();
    service = &cameraObject->AddComponent<ServiceCamera>();
  }

  // A state at `position` looking along `forward`.
  CameraState& AddState(const std::string& name, engine::Vec3 position = engine::Vec3(0.0f),
                        engine::Vec3 forward = engine::kVec3Forward) {
    engine::GameObject& object = world.CreateObject(name);
    object.Tf().SetPosition(position);
    object.Tf().SetRotation(engine::QuatLookRotation(forward));
    return object.AddComponent<CameraState>();
  }

  // A zoom area of `zoom` over the box centred at `center` with sides `size`.
  ComponentCameraZoomArea& AddZoomArea(float zoom, engine::Vec3 center, float size) {
    engine::GameObject& object = world.CreateObject("zoom");
    object.Tf().SetPosition(center);
    object.AddComponent<engine::BoxCollider>().size = engine::Vec3(size);
    auto& area = object.AddComponent<ComponentCameraZoomArea>();
    area.zoom = zoom;
    return area;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  ServiceCamera* service = nullptr;
};

}  // namespace modules::camera::testing
