/*
 * Tests how labels take the camera's rotation, how viewport and screen points convert to world
 * points and rays, and how a pointer pans an orthographic camera within bounds. The label and pan
 * tests step the fixture's world by whole frames before they read a transform, because the label
 * batch and the queued pointer events are handled inside a frame. The label tests also watch a
 * static dirty flag, which a new label sets and a later rebuild clears, so their exact frame
 * counts matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "modules/camera/camera_drag.h"
#include "modules/camera/camera_projection.h"
#include "modules/camera/look_camera_component.h"
#include "modules/camera/service_look_camera_system.h"
#include "tests/modules/camera/camera_fixture.h"

namespace modules::camera::testing {
namespace {

// A quaternion and its negation are the same rotation, so the dot product is compared by
// magnitude. For unit quaternions the limit allows about half a degree: 2 * acos(0.99999) is
// roughly 0.009 rad.
bool SameRotation(const engine::Quat& a, const engine::Quat& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class BillboardTest : public CameraFixture {
 protected:
  BillboardTest() {
    world.CreateObject("billboards").AddComponent<ServiceLookCameraSystem>();
    service->Tf().SetEulerAngles({50.0f, 30.0f, 0.0f});
  }

  // A label under a parent that is turned its own way.
  LookCameraComponent& AddLabel(const char* name) {
    // The parent's own turn makes the label's local and world rotations differ, so writing the
    // camera's rotation into the local one would fail the tests.
    engine::GameObject& parent = world.CreateObject(name);
    parent.Tf().SetEulerAngles({0.0f, -75.0f, 10.0f});
    return world.CreateObject("label", &parent).AddComponent<LookCameraComponent>();
  }
};

TEST_F(BillboardTest, LabelsTakeTheCamerasWorldRotation) {
  LookCameraComponent& first = AddLabel("customer");
  LookCameraComponent& second = AddLabel("station");
  Frames(1);
  EXPECT_TRUE(SameRotation(first.Tf().Rotation(), service->Tf().Rotation()));
  EXPECT_TRUE(SameRotation(second.Tf().Rotation(), service->Tf().Rotation()));
}

TEST_F(BillboardTest, NewLabelsJoinAtTheNextRebuildAndDeadOnesAreSkipped) {
  AddLabel("customer");
  Frames(1);
  // Added after frame 1, this label misses the batch of frame 2, which ends with the rebuild.
  // Frame 3 is the first to turn it, so its rotation is read only then.
  LookCameraComponent& late = AddLabel("late");
  EXPECT_TRUE(ServiceLookCameraSystem::IsDirty());
  Frames(1);  // rebuilt after this frame's batch
  EXPECT_FALSE(ServiceLookCameraSystem::IsDirty());
  Frames(1);
  EXPECT_TRUE(SameRotation(late.Tf().Rotation(), service->Tf().Rotation()));

  world.DestroyImmediate(late.Owner());
  Frames(2);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(BillboardTest, RebuildWaitsOutEverySixteenthFrame) {
  Frames(14);  // the next frame is the 15th
  AddLabel("late");
  Frames(1);
  EXPECT_FALSE(ServiceLookCameraSystem::IsDirty());
  // 15 frames have run, so 16 more reach 31 and the next label is already waiting when frame 32
  // comes. As 32 is a multiple of 16, the flag stays set until frame 33.
  Frames(16);  // up to frame 31; frame 32 is next
  AddLabel("later");
  Frames(1);
  EXPECT_TRUE(ServiceLookCameraSystem::IsDirty());  // frame 32 skipped it
  Frames(1);
  EXPECT_FALSE(ServiceLookCameraSystem::IsDirty());
}

TEST_F(BillboardTest, DisabledLabelKeepsTurningUntilTheNextRebuild) {
  LookCameraComponent& label = AddLabel("customer");
  Frames(1);
  label.SetEnabled(false);
  // Frame 1 already turned the label, so its rotation is reset here; otherwise the check below
  // would pass even if the disabled label were no longer turned.
  label.Tf().SetRotation(engine::QuatIdentity());
  Frames(1);
  EXPECT_TRUE(SameRotation(label.Tf().Rotation(), service->Tf().Rotation()));
}

TEST_F(CameraFixture, ViewportAndWorldConvertBothWays) {
  service->Tf().SetPosition({3.0f, 8.0f, -4.0f});
  service->Tf().SetEulerAngles({40.0f, 20.0f, 0.0f});
  for (const bool ortho : {false, true}) {
    camera->SetOrthographic(ortho);
    const engine::Vec3 point = ViewportToWorldPoint(*camera, {0.2f, 0.7f}, 12.0f);
    const engine::Vec3 back = camera->WorldToViewportPoint(point);
    EXPECT_NEAR(back.x, 0.2f, 1e-4f) << ortho;
    EXPECT_NEAR(back.y, 0.7f, 1e-4f) << ortho;
    EXPECT_NEAR(back.z, 12.0f, 1e-3f) << ortho;
    // On the 1080 x 2340 screen, viewport (0.2, 0.7) is pixel (216, 1638), so this ray must pass
    // through `point`. The next line projects `point` onto the ray, which relies on a direction of
    // unit length.
    const engine::Ray ray = ScreenPointToRay(*camera, {216.0f, 1638.0f});
    const engine::Vec3 onRay = ray.GetPoint(glm::dot(point - ray.Origin(), ray.Direction()));
    EXPECT_NEAR(glm::distance(onRay, point), 0.0f, 1e-3f) << ortho;
  }
}

// The map camera: orthographic, 5 units above and below the centre over 2340 pixels.
class CameraDragTest : public CameraFixture {
 protected:
  // Makes 234 pixels one world unit; the distances in the tests below are chosen to fit.
  static constexpr float kUnitsPerPixel = 10.0f / 2340.0f;

  CameraDragTest() {
    camera->SetOrthographic(true);
    cameraObject->Tf().SetLocalPosition({1.0f, 2.0f, -10.0f});
    // The fields are filled in before the component is attached, and the camera already stands at
    // the position the first drag test expects as DefaultLocalPosition. The raw pointer is taken
    // before ownership moves to the world.
    auto component = std::make_unique<CameraDrag>();
    component->_camera = engine::Handle<engine::Camera>(camera);
    component->_minBounds = {-2.0f, -2.0f};
    component->_maxBounds = {2.0f, 3.0f};
    drag = component.get();
    world.CreateObject("map").AttachComponent(std::move(component));
  }

  void Pointer(engine::PointerPhase phase, float x, float y) {
    world.GetInput().QueuePointer({phase, 0, {x, y}});
    Frames(1);
  }
  engine::Vec3 Local() const { return cameraObject->Tf().LocalPosition(); }

  CameraDrag* drag = nullptr;
};

TEST_F(CameraDragTest, TouchedPointStaysUnderTheFinger) {
  EXPECT_EQ(drag->DefaultLocalPosition, engine::Vec3(1.0f, 2.0f, -10.0f));
  Pointer(engine::PointerPhase::kDown, 540.0f, 1170.0f);
  EXPECT_TRUE(drag->Dragging());
  EXPECT_NEAR(glm::distance(Local(), engine::Vec3(1.0f, 2.0f, -10.0f)), 0.0f, 1e-4f);
  // The finger goes 117 pixels right and down, half a unit each way, and the camera goes the
  // opposite way: x from 1 to 0.5, y from 2 to 2.5.
  Pointer(engine::PointerPhase::kMove, 540.0f + 117.0f, 1170.0f - 117.0f);
  EXPECT_NEAR(Local().x, 1.0f - 117.0f * kUnitsPerPixel, 1e-4f);
  EXPECT_NEAR(Local().y, 2.0f + 117.0f * kUnitsPerPixel, 1e-4f);
  EXPECT_NEAR(Local().z, -10.0f, 1e-4f);
}

TEST_F(CameraDragTest, PanStopsAtTheBoundsAndANewPressStartsAfresh) {
  Pointer(engine::PointerPhase::kDown, 540.0f, 1170.0f);
  Pointer(engine::PointerPhase::kMove, 540.0f, 0.0f);  // 5 units down: y wants 7
  EXPECT_NEAR(Local().y, 3.0f, 1e-4f);
  Pointer(engine::PointerPhase::kMove, 0.0f, 0.0f);  // x wants 3.3
  EXPECT_NEAR(Local().x, 2.0f, 1e-4f);
  Pointer(engine::PointerPhase::kUp, 0.0f, 0.0f);
  EXPECT_FALSE(drag->Dragging());

  // The press lands elsewhere and must not make the camera jump. The pan then counts from this
  // press: 234 pixels right take x from its bound of 2 down to 1.
  Pointer(engine::PointerPhase::kDown, 1000.0f, 2000.0f);
  EXPECT_NEAR(Local().x, 2.0f, 1e-4f);
  EXPECT_NEAR(Local().y, 3.0f, 1e-4f);
  Pointer(engine::PointerPhase::kMove, 1234.0f, 2000.0f);
  EXPECT_NEAR(Local().x, 2.0f - 234.0f * kUnitsPerPixel, 1e-4f);
}

TEST_F(CameraDragTest, BlocksAndTheSwitchStopThePan) {
  const int window = 0;
  drag->AddBlock(&window);
  Pointer(engine::PointerPhase::kDown, 540.0f, 1170.0f);
  Pointer(engine::PointerPhase::kMove, 800.0f, 1170.0f);
  EXPECT_EQ(Local(), engine::Vec3(1.0f, 2.0f, -10.0f));
  drag->RemoveBlock(&window);
  // The block is gone, but with the switch off a further move of the same press must still leave
  // the camera where it was.
  drag->IsEnabled = false;
  Pointer(engine::PointerPhase::kMove, 900.0f, 1170.0f);
  EXPECT_EQ(Local(), engine::Vec3(1.0f, 2.0f, -10.0f));
}

TEST_F(CameraDragTest, DefaultPositionComesBack) {
  drag->SetLocalPosition({-1.0f, 0.5f, -10.0f});
  EXPECT_EQ(Local(), engine::Vec3(-1.0f, 0.5f, -10.0f));
  drag->SetDefaultLocalPosition();
  EXPECT_EQ(Local(), engine::Vec3(1.0f, 2.0f, -10.0f));
}

}  // namespace
}  // namespace modules::camera::testing
