/*
 * Drives the joystick service with pointer presses, moves and releases, and checks the drawn
 * joystick, the commands its listeners receive and the clicks given to world objects. A press
 * begins a drag at the finger, a move turns the offset from that point into a value of length at
 * most one, rotated by the camera yaw, and a release or a forced end closes it. Commands go to the
 * top of a stack of listeners. Tests that compare a whole command list clear the recorder after
 * registration first, while the others read just the last command.
 */
#include "modules/joystick/service_joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "modules/joystick/i_clickable.h"
#include "modules/joystick/pointer_release.h"
#include "tests/modules/joystick/joystick_fixture.h"

namespace modules::joystick::testing {
namespace {

using States = std::vector<JoystickState>;
using engine::Vec2;

class ServiceJoystickTest : public ::testing::Test {
 protected:
  JoystickWorld w;
};

TEST_F(ServiceJoystickTest, PressAndReleaseShowTheJoystickUnderTheFingerThenHideIt) {
  CommandRecorder& top = w.Recorder();
  w.joystick->Register(top.Listener());
  // Drops whatever registration itself delivered, so the list compared below holds this gesture's
  // commands alone.
  top.commands.clear();
  EXPECT_FALSE(w.anchor->Owner().ActiveSelf()) << "hidden until touched";

  w.Down({300.0f, 400.0f});
  EXPECT_TRUE(w.joystick->Pressed());
  EXPECT_TRUE(w.anchor->Owner().ActiveSelf());
  EXPECT_TRUE(w.stick->Owner().ActiveSelf());
  EXPECT_EQ(w.anchor->AnchoredPosition(), Vec2(300.0f, 400.0f));
  EXPECT_EQ(w.stick->AnchoredPosition(), Vec2(300.0f, 400.0f));
  // The pixel placement holds on screen, not only in the numbers.
  EXPECT_NEAR(w.anchor->ScreenRect().Center().x, 300.0f, 1e-3f);
  EXPECT_NEAR(w.anchor->ScreenRect().Center().y, 400.0f, 1e-3f);

  w.Up({300.0f, 400.0f});
  EXPECT_FALSE(w.joystick->Pressed());
  EXPECT_FALSE(w.anchor->Owner().ActiveSelf());
  EXPECT_FALSE(w.stick->Owner().ActiveSelf());
  EXPECT_EQ(top.States(), (States{JoystickState::Press, JoystickState::Release}));
  // The finger did not move between press and release, so neither command carries a deflection.
  for (const CommandJoystick& c : top.commands) EXPECT_EQ(c.value, Vec2(0.0f));
  EXPECT_EQ(w.joystick->JoyValue().state, JoystickState::Release);
}

// One drag with its expected results. Offsets and knob positions are in pixels from the press
// point, with y pointing up.
struct DragCase {
  Vec2 offset;
  Vec2 knob;   // where the knob is drawn, from the press point
  Vec2 value;  // the command's value, camera looking along +z
};

class DragTest : public ServiceJoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, DeflectionIsClampedToTheRadius) {
  const DragCase& c = GetParam();
  CommandRecorder& top = w.Recorder();
  w.joystick->Register(top.Listener());
  const Vec2 press{500.0f, 600.0f};
  w.Down(press);
  // The pointer jumps to its final place in one move, so a single Move command carries the whole
  // deflection.
  w.Move(press + c.offset);
  ASSERT_EQ(top.commands.back().state, JoystickState::Move);
  EXPECT_NEAR(w.stick->AnchoredPosition().x, press.x + c.knob.x, 1e-3f);
  EXPECT_NEAR(w.stick->AnchoredPosition().y, press.y + c.knob.y, 1e-3f);
  EXPECT_NEAR(top.commands.back().value.x, c.value.x, 1e-4f);
  EXPECT_NEAR(top.commands.back().value.y, c.value.y, 1e-4f);
  EXPECT_EQ(w.anchor->AnchoredPosition(), press) << "the base stays where the press began";
}

// The radius is 100 pixels. An offset of 50 gives 0.5, and 300 is cut to a knob at 100 and a value
// of 1. The offset (-30, -40) has length 50, inside the radius, so it is just divided by 100. A
// move of zero length still sends a Move, with value zero.
INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{{0.0f, 50.0f}, {0.0f, 50.0f}, {0.0f, 0.5f}},
                                           DragCase{{300.0f, 0.0f}, {100.0f, 0.0f}, {1.0f, 0.0f}},
                                           DragCase{
                                               {-30.0f, -40.0f}, {-30.0f, -40.0f}, {-0.3f, -0.4f}},
                                           DragCase{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}));

struct YawCase {
  float yaw;
  Vec2 stick;     // raw deflection direction on screen
  Vec2 expected;  // world (x, z) walked
};

class CameraYawTest : public ServiceJoystickTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(CameraYawTest, StickUpWalksAwayFromTheCamera) {
  const YawCase& c = GetParam();
  // The yaw is set before the drag, so the Move command is already computed with the turned
  // camera.
  w.YawCamera(c.yaw);
  CommandRecorder& top = w.Recorder();
  w.joystick->Register(top.Listener());
  w.Down({500.0f, 600.0f});
  // A unit direction times 100 pixels lands exactly on the radius, so the expected values have
  // full length and the clamp changes nothing.
  w.Move(Vec2(500.0f, 600.0f) + c.stick * 100.0f);
  const Vec2 value = top.commands.back().value;
  EXPECT_NEAR(value.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(value.y, c.expected.y, 1e-4f);
}

// At yaw 90 the camera looks along +x, so stick up walks to (1, 0) and stick right walks to (0,
// -1), along -z. At 180, stick up is turned straight back to (0, -1).
INSTANTIATE_TEST_SUITE_P(Yaws, CameraYawTest,
                         ::testing::Values(YawCase{0.0f, {0.0f, 1.0f}, {0.0f, 1.0f}},
                                           YawCase{90.0f, {0.0f, 1.0f}, {1.0f, 0.0f}},
                                           YawCase{90.0f, {1.0f, 0.0f}, {0.0f, -1.0f}},
                                           YawCase{180.0f, {0.0f, 1.0f}, {0.0f, -1.0f}}));

TEST_F(ServiceJoystickTest, RotateToCameraNeverReturnsMoreThanFullDeflection) {
  w.YawCamera(45.0f);
  // (3, 4) has length 5 and comes back with length 1. The input below, of length 0.5, is turned
  // but not stretched: at 45 degrees both parts are 0.5 times 0.7071, about 0.354.
  const Vec2 v = ServiceJoystick::RotateToCamera({3.0f, 4.0f});
  EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
  const Vec2 half = ServiceJoystick::RotateToCamera({0.0f, 0.5f});
  EXPECT_NEAR(half.x, 0.5f * std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(half.y, 0.5f * std::sqrt(0.5f), 1e-5f);
}

TEST_F(ServiceJoystickTest, RegisterDuringADragEndsItAndTheNewListenerTakesTheNextPress) {
  CommandRecorder& first = w.Recorder("First");
  CommandRecorder& second = w.Recorder("Second");
  w.joystick->Register(first.Listener());
  first.commands.clear();
  w.Down({500.0f, 600.0f});
  w.Move({500.0f, 700.0f});

  // The running drag is closed for the old top listener before the new one takes over; otherwise
  // the first would be left in Move with no Release.
  w.joystick->Register(second.Listener());
  EXPECT_EQ(first.States(),
            (States{JoystickState::Press, JoystickState::Move, JoystickState::Release}));
  EXPECT_FALSE(w.joystick->Pressed());
  w.Move({500.0f, 650.0f});
  EXPECT_TRUE(second.commands.empty()) << "moves of the ended drag are ignored";

  // The finger has to lift before the next press. Clearing both recorders afterwards leaves just
  // what the new press sends.
  w.Up({500.0f, 650.0f});
  second.commands.clear();
  first.commands.clear();
  w.Down({100.0f, 100.0f});
  EXPECT_EQ(second.States(), (States{JoystickState::Press}));
  EXPECT_TRUE(first.commands.empty()) << "only the top listener hears a command";
}

TEST_F(ServiceJoystickTest, ReleaseTakesOutAListenerMadeAfreshWhereverItStands) {
  CommandRecorder& bottom = w.Recorder("Bottom");
  CommandRecorder& top = w.Recorder("Top");
  w.joystick->Register(bottom.Listener());
  w.joystick->Register(top.Listener());
  ASSERT_EQ(w.joystick->Listeners().Count(), 2u);

  // Another operation of the same object is another listener.
  w.joystick->Release(JoystickListener::Tagged(&top, "other", [](const CommandJoystick&) {}));
  EXPECT_EQ(w.joystick->Listeners().Count(), 2u);

  // This listener is built anew, not fetched from the recorder. It matches the registered one by
  // object and method, and it is removed although another entry stands above it.
  w.joystick->Release(JoystickListener(&bottom, &CommandRecorder::OnJoystick));
  EXPECT_EQ(w.joystick->Listeners().Count(), 1u);
  top.commands.clear();
  w.Down({100.0f, 100.0f});
  EXPECT_EQ(top.States(), (States{JoystickState::Press}));

  w.joystick->Release(top.Listener());
  EXPECT_TRUE(w.joystick->Listeners().Empty());
  // With no listener left a drag is still tracked, so JoyValue shows Move even though nobody
  // receives the command.
  w.Down({200.0f, 100.0f});
  w.Move({200.0f, 200.0f});
  EXPECT_EQ(w.joystick->JoyValue().state, JoystickState::Move) << "built, then dropped";
}

// A lock whose owner was destroyed without releasing it must not hold the character for ever.
TEST_F(ServiceJoystickTest, AListenerWhoseOwnerDiedIsDroppedAndTheOneBelowTakesOver) {
  CommandRecorder& character = w.Recorder("Character");
  CommandRecorder& lock = w.Recorder("Lock");
  w.joystick->Register(character.Listener());
  w.joystick->Register(lock.Listener());
  character.commands.clear();

  // Destroys the component behind `lock` while its entry is still on the stack, so the reference
  // must not be used after this line.
  w.world->DestroyImmediate(lock.Owner());
  w.Down({500.0f, 600.0f});
  w.Move({500.0f, 700.0f});
  EXPECT_EQ(character.States(), (States{JoystickState::Press, JoystickState::Move}));
  // The dead entry is gone from the stack, not just skipped: two were registered and one is left.
  EXPECT_EQ(w.joystick->Listeners().Count(), 1u);
}

TEST_F(ServiceJoystickTest, AdvertsReleaseTheJoystickThroughThePointerReleaseSlot) {
  CommandRecorder& top = w.Recorder();
  w.joystick->Register(top.Listener());
  w.Down({500.0f, 600.0f});
  // The advert side asks for PointerRelease and needs no knowledge of the joystick type; the call
  // still ends the running drag.
  auto release = core::dependency_management::KelLocator::Resolve<PointerRelease>();
  ASSERT_TRUE(release.Alive());
  release->ForcePointerUp();
  EXPECT_FALSE(w.joystick->Pressed());
  EXPECT_EQ(top.commands.back().state, JoystickState::Release);

  // Once the touch surface is destroyed, both locator slots must be empty, or later code would
  // resolve a service that no longer exists.
  w.world->DestroyImmediate(*w.surface);
  EXPECT_FALSE(core::dependency_management::KelLocator::Resolve<PointerRelease>(true).Assigned());
  EXPECT_FALSE(ServiceJoystick::Container().Resolve(true).Assigned());
}

class Clickable final : public engine::Component, public IClickable {
 public:
  void OnClick() override { ++clicks; }
  int clicks = 0;
};

TEST_F(ServiceJoystickTest, TapOnAWorldObjectClicksIt) {
  engine::GameObject& crate = w.world->CreateObject("Crate");
  // With colliders centred on their objects, the crate fills z from 9 to 11 and the area below
  // fills z from 3 to 7. A ray along +z would meet the area first if its layer were not ignored.
  crate.Tf().SetPosition({0.0f, 0.0f, 10.0f});
  crate.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f);
  Clickable& clickable = crate.AddComponent<Clickable>();
  // A trigger area in front of it on the ignore-raycast layer lets the tap through.
  engine::GameObject& area = w.world->CreateObject("Area");
  area.SetLayer(engine::kIgnoreRaycastLayer);
  area.Tf().SetPosition({0.0f, 0.0f, 5.0f});
  area.AddComponent<engine::BoxCollider>().size = engine::Vec3(4.0f);
  area.AddComponent<Clickable>();

  // The middle of a 1080 by 2340 screen, where the ray runs straight at the crate.
  const Vec2 centre{540.0f, 1170.0f};
  w.Down(centre);
  w.Up(centre);
  EXPECT_EQ(clickable.clicks, 1);
  EXPECT_EQ(area.GetComponent<Clickable>()->clicks, 0);

  w.Down({10.0f, 10.0f});
  w.Up({10.0f, 10.0f});
  EXPECT_EQ(clickable.clicks, 1) << "a tap beside it hits nothing";
  w.Down(centre);
  w.Move(centre + Vec2(0.0f, 200.0f));
  // The finger lifts exactly where it pressed, so comparing the two end points would call this a
  // tap. The 200 pixel excursion in between has to be remembered.
  w.Up(centre);
  EXPECT_EQ(clickable.clicks, 1) << "a drag is not a tap";
}

}  // namespace
}  // namespace modules::joystick::testing
