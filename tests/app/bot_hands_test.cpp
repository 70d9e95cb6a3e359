#include <gtest/gtest.h>

#include <cmath>

#include "app/bot_hands.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/input/input.h"
#include "engine/math/math_util.h"
#include "engine/presentation/camera.h"
#include "engine/world/world.h"
#include "modules/camera/service_camera.h"
#include "modules/joystick/service_joystick.h"

namespace bistro::app {
namespace {

class BotHandsTest : public ::testing::Test {
 protected:
  void PlaceCamera(float yawDegrees) {
    engine::GameObject& object = world.CreateObject("camera");
    object.AddComponent<engine::Camera>();
    object.AddComponent<modules::camera::ServiceCamera>();
    // Looking down at the floor, turned about the vertical axis.
    const float yaw = glm::radians(yawDegrees);
    const engine::Vec3 forward(std::sin(yaw), -1.0f, std::cos(yaw));
    object.Tf().SetRotation(engine::QuatLookRotation(glm::normalize(forward)));
  }

  engine::World world;
};

// Whatever the camera's heading, the screen deflection the bot chooses is turned by the
// joystick back into the world direction it wanted.
TEST_F(BotHandsTest, ScreenDirectionUndoesTheCameraHeading) {
  for (const float yaw : {0.0f, 37.0f, 90.0f, 180.0f, -135.0f}) {
    PlaceCamera(yaw);
    for (const engine::Vec2 wanted :
         {engine::Vec2(1, 0), engine::Vec2(0, 1), glm::normalize(engine::Vec2(-3, 2))}) {
      const engine::Vec2 screen = BotHands::ScreenDirection(world, wanted * 4.0f);
      EXPECT_NEAR(glm::length(screen), 1.0f, 1e-4f);
      const engine::Vec2 walked = modules::joystick::ServiceJoystick::RotateToCamera(screen);
      EXPECT_NEAR(walked.x, wanted.x, 1e-4f) << "yaw " << yaw;
      EXPECT_NEAR(walked.y, wanted.y, 1e-4f) << "yaw " << yaw;
    }
  }
  EXPECT_EQ(BotHands::ScreenDirection(world, engine::Vec2(0.0f)), engine::Vec2(0.0f));
}

// Walking is a press, then moves away from the press point; standing still lifts the
// finger; a tap is a press and a release at one point.
TEST_F(BotHandsTest, WalkingAndTappingAreTouchEvents) {
  BotHands hands;
  hands.Walk(engine::Vec2(1.0f, 0.0f));
  hands.Apply(world);  // press
  hands.Apply(world);  // drag
  hands.Stop();
  hands.Apply(world);  // lift
  hands.Tap(engine::Vec2(10.0f, 20.0f));
  hands.Apply(world);
  world.Frame(1.0f / 60.0f);
  const auto& events = world.GetInput().PointerEvents();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].phase, engine::PointerPhase::kDown);
  EXPECT_EQ(events[1].phase, engine::PointerPhase::kMove);
  EXPECT_GT(events[1].position.x, events[0].position.x);  // no camera: screen right is +x
  EXPECT_EQ(events[2].phase, engine::PointerPhase::kUp);
  EXPECT_EQ(events[3].phase, engine::PointerPhase::kDown);
  EXPECT_EQ(events[4].phase, engine::PointerPhase::kUp);
  EXPECT_EQ(events[4].position, engine::Vec2(10.0f, 20.0f));
}

}  // namespace
}  // namespace bistro::app
