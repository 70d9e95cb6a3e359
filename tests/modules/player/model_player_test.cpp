/*
 * Checks how the player's view model connects to the joystick, the camera service, the progression
 * nodes and its bindings by name. The fixture loads three nodes from the world's prefs, and
 * MakeFullPlayer attaches them to the player, the walk component and the stack before the
 * character is activated. The tests then disable, destroy or upgrade things and read listener
 * counts, the active camera state and the observables returned by name. The stack pointer is null
 * until MakeFullPlayer has run.
 */
#include "modules/player/model_player.h"

#include <gtest/gtest.h>

#include <string>

#include "core/dependency_management/kel_locator.h"
#include "engine/objects/game_object.h"
#include "modules/camera/service_camera.h"
#include "modules/joystick/service_joystick.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/stackables/model_stack.h"
#include "tests/modules/player/player_fixture.h"

namespace modules::player::testing {
namespace {

class ModelPlayerTest : public ::testing::Test {
 protected:
  ModelPlayerTest() {
    // The guid is set before Load, and each node has its own because all three load from the same
    // prefs.
    level.SetGuid("player_level");
    level.Load(w.prefs);
    capacity.SetGuid("stack_capacity");
    capacity.Load(w.prefs);
    speed.SetGuid("walk_speed");
    speed.Load(w.prefs);
  }

  // A character with a level node, a carried stack and a walk-speed node.
  ModelPlayer& MakeFullPlayer() {
    // MakePlayer assigns w.player and w.walk before it calls this, and activates the character
    // only afterwards, so the nodes and the stack are in place when the components start.
    return w.MakePlayer(engine::Vec3(0.0f), [this](engine::GameObject& root) {
      w.player->nodePlayerLevel = engine::Handle<progression::ProgressionNode>(&level);
      w.walk->channelWalkSpeed.node = engine::Handle<progression::ProgressionNode>(&speed);
      engine::GameObject& carry = w.world->CreateObject("Stack", &root);
      stack = &carry.AddComponent<stacking::ModelStack>();
      stack->channelCapacity.node = engine::Handle<progression::ProgressionNode>(&capacity);
      stack->channelCapacity.levels = {3};
    });
  }

  PlayerWorld w;
  progression::ProgressionNode level;
  progression::ProgressionNode capacity;
  progression::ProgressionNode speed;
  stacking::ModelStack* stack = nullptr;
};

// Disabling has to give back both the joystick and the camera. A count of 1 after enabling again,
// not 2, shows that the earlier registration was removed.
TEST_F(ModelPlayerTest, RegistersItselfTakesTheJoystickAndFramesTheCharacterWhileEnabled) {
  ModelPlayer& player = MakeFullPlayer();
  EXPECT_EQ(ModelPlayer::Container().Resolve(false).Get(), &player);
  EXPECT_TRUE(player.MusicActive.Value());
  EXPECT_EQ(w.joystick->Listeners().Count(), 1u);
  EXPECT_EQ(w.cameraService->Active(), w.cameraState);

  player.SetEnabled(false);
  EXPECT_TRUE(w.joystick->Listeners().Empty());
  EXPECT_EQ(w.cameraService->Active(), nullptr);
  player.SetEnabled(true);
  EXPECT_EQ(w.joystick->Listeners().Count(), 1u);
  EXPECT_EQ(w.cameraService->Active(), w.cameraState);

  // The character is destroyed while enabled, so its cleanup must happen without a separate
  // disable before it.
  w.world->DestroyImmediate(player.Owner());
  EXPECT_FALSE(ModelPlayer::Container().Resolve(true).Assigned());
  EXPECT_TRUE(w.joystick->Listeners().Empty());
}

TEST_F(ModelPlayerTest, EnablingPutsTheCharacterAboveAnEarlierLock) {
  auto& lock = w.Recorder("Lock");
  w.joystick->Register(lock.Listener());
  ModelPlayer& player = MakeFullPlayer();
  // Commands recorded during setup are dropped, so the check below covers only the press and the
  // drag.
  lock.commands.clear();
  w.Down({500.0f, 600.0f});
  w.Move({500.0f, 700.0f});
  EXPECT_TRUE(lock.commands.empty());
  EXPECT_EQ(player.WalkComponent()->MoveSpeed.Value(), 1.0f);
}

TEST_F(ModelPlayerTest, ACharacterThatComesBeforeItsServicesTakesThemWhenTheyAppear) {
  // Both service objects go before the player is made, so it is enabled with neither of them
  // present.
  w.world->DestroyImmediate(*w.surface);
  w.world->DestroyImmediate(*w.cameraObject);
  ModelPlayer& player = MakeFullPlayer();

  engine::GameObject& hud = w.world->CreateObject("LateJoystick");
  auto& late = hud.AddComponent<joystick::ServiceJoystick>();
  // No frame runs between adding the service and this check, so the player must register as soon
  // as the service appears.
  EXPECT_EQ(late.Listeners().Count(), 1u);
  engine::GameObject& eye = w.world->CreateObject("LateCamera");
  auto& camera = eye.AddComponent<camera::ServiceCamera>();
  EXPECT_EQ(camera.Active(), w.cameraState);

  // Disabling must release the late services too, just as it does those that were there from the
  // start.
  player.SetEnabled(false);
  EXPECT_TRUE(late.Listeners().Empty());
  EXPECT_EQ(camera.Active(), nullptr);
}

TEST_F(ModelPlayerTest, EveryUpgradeOfThePlayerLevelEmitsOnLevel) {
  ModelPlayer& player = MakeFullPlayer();
  int levels = 0;
  auto heard = player.OnLevel.Subscribe([&levels] { ++levels; });
  // The two upgrades get a frame each, so two separate notifications are expected. The node starts
  // at level 0, which is why the level read below is 2.
  level.Upgrade(false);
  w.Frames(1);  // a node tells of its upgrade at the end of the frame
  level.Upgrade(false);
  w.Frames(1);
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(player.GetData<int>("PlayerLevel")->Value(), 2);
}

TEST_F(ModelPlayerTest, BindingsFindEveryMemberByName) {
  ModelPlayer& player = MakeFullPlayer();
  // The names are plain strings, so a renamed entry shows up here as a null lookup rather than at
  // compile time. EXPECT keeps the loop going, and the message tells which name failed.
  for (const char* name : {"IsWorking", "IsWorking1", "IsWorking2", "IsWorking3", "IsWorking4",
                           "IsWorking5", "MusicActive", "LootBubbleVisible", "IsHolding",
                           "BoosterSpeedActive", "BoosterStackActive"}) {
    EXPECT_NE(player.GetData<bool>(name), nullptr) << name;
  }
  for (const char* name :
       {"OnLevel", "OnHit", "UpgradedFeedback", "OnLootable", "StackUpgraded", "SpeedUpgraded"}) {
    EXPECT_NE(player.GetCommand(name), nullptr) << name;
  }
  EXPECT_NE(player.GetData<std::string>("LootBubbleLabel"), nullptr);
  EXPECT_NE(player.GetData<float>("MoveSpeed"), nullptr);
  EXPECT_NE(player.GetCommand<looting::SignalLoot>("ChannelLoot"), nullptr);

  // The derived ones are the very observables of the parts they come from.
  EXPECT_EQ(player.GetData<bool>("IsHolding"), &stack->IsHolding);
  // Addresses are compared, not values: a copy holding the same value would miss later changes of
  // the part it came from.
  EXPECT_EQ(player.GetData<bool>("BoosterStackActive"), &stack->BoosterActive);
  EXPECT_EQ(player.GetData<float>("MoveSpeed"), &w.walk->MoveSpeed);
  EXPECT_EQ(player.GetData<bool>("BoosterSpeedActive"), &w.walk->BoosterActive);
  // These two commands belong to the nodes that MakeFullPlayer put on the stack's capacity channel
  // and on the walk-speed channel.
  EXPECT_EQ(player.GetCommand("StackUpgraded"), &capacity.Upgraded());
  EXPECT_EQ(player.GetCommand("SpeedUpgraded"), &speed.Upgraded());
  EXPECT_EQ(player.GetData<int>("PlayerLevel"), &level.Level());
  // An area handler sets a flag through the name it is configured with.
  player.GetData<bool>("IsWorking3")->SetValue(true);
  EXPECT_TRUE(player.IsWorking3.Value());
  // A neighbouring flag must stay false, which shows that the name reached one member only.
  EXPECT_FALSE(player.IsWorking2.Value());
}

// Only the view model is added here. The walk component it creates must sit on the same object,
// and a second call must return that one instead of adding another. Without a stack the lookup of
// IsHolding gives null, so a caller has to expect that.
TEST_F(ModelPlayerTest, AWalkComponentIsAddedWhenTheCharacterHasNone) {
  engine::GameObject& bare = w.world->CreateObject("Bare");
  auto& player = bare.AddComponent<ModelPlayer>();
  NMWalkComponent* walk = player.WalkComponent();
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(bare.GetComponent<NMWalkComponent>(), walk);
  EXPECT_EQ(player.WalkComponent(), walk) << "added once";
  EXPECT_EQ(player.GetData<bool>("IsHolding"), nullptr) << "no stack, nothing to hold";
}

}  // namespace
}  // namespace modules::player::testing
