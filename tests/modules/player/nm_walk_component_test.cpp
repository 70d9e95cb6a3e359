/*
 * Checks how finger movement becomes walking and turning, and what holds the character still: a
 * release, a joystick lock, a zero time scale or a place off the walkable floor. Most tests make a
 * player, drag from kPress by an offset and compare position, MoveSpeed and body yaw after some
 * frames. Yaw runs from +z toward +x, so facing +x reads 90 degrees. Drag leaves the finger down,
 * so a test that wants the character to stop must lift it or lock the joystick.
 */
#include "modules/player/nm_walk_component.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/box_collider.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/joystick/bind_joystick_locker.h"
#include "modules/player/look_override_area.h"
#include "tests/modules/player/player_fixture.h"

namespace modules::player::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kPress{540.0f, 800.0f};

class NMWalkComponentTest : public ::testing::Test {
 protected:
  // Walks with the finger `offset` pixels from the press point for `frames` frames.
  void Drag(Vec2 offset, int frames) {
    w.Down(kPress);
    w.Move(kPress + offset);
    // The move counts as the first of the requested frames, hence one fewer here.
    w.Frames(frames - 1);
  }
  LookOverrideArea& AddLookArea(const Vec3& center, const Vec3& lookAt) {
    engine::GameObject& target = w.world->CreateObject("LookTarget");
    target.Tf().SetPosition(lookAt);
    engine::GameObject& area = w.world->CreateObject("LookArea");
    area.Tf().SetPosition(center);
    // A cube of 4 units reaches 2 units from the center on each side; tests use this to place the
    // character inside or walk it out.
    area.AddComponent<engine::BoxCollider>().size = Vec3(4.0f);
    auto& look = area.AddComponent<LookOverrideArea>();
    look.lookTarget = engine::Handle<engine::GameObject>(&target);
    return look;
  }

  PlayerWorld w;
};

TEST_F(NMWalkComponentTest, PressAndReleaseWithoutMovingLeavesTheCharacterWhereItIs) {
  w.MakePlayer();
  const Vec3 start = w.Position();
  w.Down(kPress);
  // Holding for 20 frames shows that a press alone, without an offset, gives no walking direction.
  w.Frames(20);
  w.Up(kPress);
  w.Frames(20);
  EXPECT_NEAR(glm::length(w.Position() - start), 0.0f, 1e-3f);
  EXPECT_EQ(w.walk->MoveSpeed.Value(), 0.0f);
}

// One expected outcome: moveSpeed is a factor on the walk speed of 4, so 1 covers 4 units in a
// second and 2 covers 8.
struct SpeedCase {
  bool boosted;
  float moveSpeed;
};

class WalkSpeedTest : public NMWalkComponentTest,
                      public ::testing::WithParamInterface<SpeedCase> {};

// Half a deflection still walks at full speed; the booster doubles it.
TEST_P(WalkSpeedTest, AnyDeflectionWalksAtFullSpeed) {
  const SpeedCase& c = GetParam();
  boosters::BoosterDefinition booster;
  booster.SetGuid("speed_booster");
  booster.Start(w.prefs, w.world.get());
  // 100 seconds far outlast the one-second walk, so the boost cannot run out during the
  // measurement.
  if (c.boosted) booster.AddSeconds(100.0f);
  // Starting at z = -10, the boosted walk of 8 units ends near -2, well inside the floor, whose
  // edges lie 20 units from the origin.
  w.MakePlayer({0.0f, 0.0f, -10.0f}, [&](engine::GameObject&) {
    w.walk->booster = engine::Handle<boosters::BoosterDefinition>(&booster);
  });
  const Vec3 start = w.Position();
  Drag({0.0f, 50.0f}, 60);  // one second, half way to the rim
  EXPECT_EQ(w.walk->MoveSpeed.Value(), c.moveSpeed);
  EXPECT_EQ(w.walk->BoosterActive.Value(), c.boosted);
  const Vec3 walked = w.Position() - start;
  // The tolerance leaves room for about one boosted frame: 8 / 60 is roughly 0.13 units.
  EXPECT_NEAR(walked.z, PlayerWorld::kWalkSpeed * c.moveSpeed, 0.15f);
  EXPECT_NEAR(walked.x, 0.0f, 1e-3f);
  EXPECT_NEAR(w.BodyYaw(), 0.0f, 1.0f) << "the body faces the way it walks";

  w.Up(kPress + Vec2(0.0f, 50.0f));
  // Taken after the release, so only movement that follows it would fail the check.
  const Vec3 stopped = w.Position();
  w.Frames(10);
  EXPECT_EQ(w.walk->MoveSpeed.Value(), 0.0f);
  EXPECT_NEAR(glm::length(w.Position() - stopped), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Boosters, WalkSpeedTest,
                         ::testing::Values(SpeedCase{false, 1.0f}, SpeedCase{true, 2.0f}));

TEST_F(NMWalkComponentTest, WithTheCameraYawedStickUpWalksAlongTheCamerasForward) {
  w.YawCamera(90.0f);
  w.MakePlayer({-10.0f, 0.0f, 0.0f});
  // The character's framing turns the same way, so the camera keeps its heading.
  w.cameraState->Tf().SetRotation(engine::QuatFromEuler({30.0f, 90.0f, 0.0f}));
  // Set again because MakePlayer already ran a frame with the framing still at its old heading.
  w.YawCamera(90.0f);
  const Vec3 start = w.Position();
  Drag({0.0f, 300.0f}, 30);
  const Vec3 walked = w.Position() - start;
  // Half a second at 4 units a second is about 2 units, so 1.5 leaves some slack.
  EXPECT_GT(walked.x, 1.5f);
  EXPECT_NEAR(walked.z, 0.0f, 1e-3f) << "not along world Z";
  EXPECT_NEAR(w.BodyYaw(), 90.0f, 1.0f);
}

TEST_F(NMWalkComponentTest, ALockStopsTheCharacterAtOnceAndUnlockingDoesNotRestartIt) {
  w.MakePlayer({0.0f, 0.0f, -10.0f});
  // A small view model with one flag. Its table extends the base table with "Open", the name that
  // the locker below is given.
  struct Screen final : core::mvvm::AViewModel {
    core::mvvm::ObservableData<bool> Open{false};
    static const core::mvvm::PropertyTable& Table() {
      static const core::mvvm::PropertyTable table =
          core::mvvm::PropertyTable(&AViewModel::Table()).Add("Open", &Screen::Open);
      return table;
    }
    const core::mvvm::PropertyTable& Properties() const override { return Table(); }
  };
  engine::GameObject& screenObject = w.world->CreateObject("Window");
  Screen& screen = screenObject.AddComponent<Screen>();
  engine::GameObject& lock = w.world->CreateObject("Lock", &screenObject);
  // The locker is inactive until its property name is set, so it starts with the name in place.
  lock.SetActive(false);
  lock.AddComponent<joystick::BindJoystickLocker>().property = "Open";
  lock.SetActive(true);

  Drag({0.0f, 100.0f}, 10);
  ASSERT_GT(w.walk->MoveSpeed.Value(), 0.0f);
  screen.Open.SetValue(true);
  // No frame runs after the flag changes, so the stop must happen within SetValue itself.
  EXPECT_EQ(w.walk->MoveSpeed.Value(), 0.0f);
  const Vec3 locked = w.Position();
  w.Move(kPress + Vec2(0.0f, 120.0f));  // the finger is still down
  w.Frames(20);
  EXPECT_NEAR(glm::length(w.Position() - locked), 0.0f, 1e-3f);

  screen.Open.SetValue(false);
  // This move belongs to the press that the lock interrupted, so it must not start the walk again.
  // The Drag below sends a new press, which does.
  w.Move(kPress + Vec2(0.0f, 140.0f));
  w.Frames(20);
  EXPECT_NEAR(glm::length(w.Position() - locked), 0.0f, 1e-3f) << "still until pressed again";
  Drag({0.0f, 100.0f}, 10);
  EXPECT_GT(w.Position().z, locked.z + 0.3f);
}

TEST_F(NMWalkComponentTest, StandingInALookAreaTurnsTheBodyToItsTargetAndOutsideKeepsIt) {
  AddLookArea({0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  w.MakePlayer();
  w.Frames(60);
  EXPECT_NEAR(w.BodyYaw(), 90.0f, 1.0f) << "standing still, facing the target";

  // Out of the area to the far side, then still: the heading it walked with stays.
  Drag({0.0f, -100.0f}, 90);
  w.Up(kPress);
  const float walkedYaw = w.BodyYaw();
  // 90 frames cover about 6 units, far past the area's edge at z = -2. Without leaving the area,
  // the yaw checks below would prove nothing.
  ASSERT_LT(w.Position().z, -3.0f);
  w.Frames(60);
  // Facing -z can read as 180 or -180 degrees, so the sign is dropped.
  EXPECT_NEAR(std::abs(walkedYaw), 180.0f, 1.0f);
  EXPECT_NEAR(w.BodyYaw(), walkedYaw, 1e-3f);
}

TEST_F(NMWalkComponentTest, TimeScaleZeroFreezesWalkingButCommandsStillCount) {
  AddLookArea({0.0f, 0.0f, -10.0f}, {5.0f, 0.0f, -10.0f});
  w.MakePlayer({0.0f, 0.0f, -10.0f});
  // MakePlayer has already run a frame inside the look area, so the starting yaw is read here
  // rather than taken as 0.
  const float yaw = w.BodyYaw();
  w.world->SetTimeScale(0.0f);
  Drag({100.0f, 0.0f}, 30);
  EXPECT_EQ(w.walk->MoveSpeed.Value(), 1.0f);
  EXPECT_NEAR(w.walk->MoveDirection().x, 1.0f, 1e-5f);
  EXPECT_NEAR(w.Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(w.BodyYaw(), yaw, 1e-3f) << "no turning either, not even in a look area";

  w.world->SetTimeScale(1.0f);
  // The finger is still down from the drag, so the walk begins without a new command once time
  // runs again.
  w.Frames(30);
  EXPECT_GT(w.Position().x, 1.0f);
}

TEST_F(NMWalkComponentTest, OffTheMeshTheCharacterDoesNotMoveButStillTurns) {
  // The floor ends 20 units from the origin, so this spot lies far outside it.
  w.MakePlayer({100.0f, 0.0f, 100.0f});
  ASSERT_FALSE(w.agent->IsOnNavMesh());
  Drag({100.0f, 0.0f}, 30);
  EXPECT_NEAR(w.Position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(w.BodyYaw(), 90.0f, 1.0f);
}

}  // namespace
}  // namespace modules::player::testing
