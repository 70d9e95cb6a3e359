#pragma once

#include <string>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/camera/camera_state.h"
#include "modules/joystick/command_joystick.h"
#include "modules/looting/loot/i_looter.h"
#include "modules/looting/loot/signal_loot.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::camera {
class ServiceCamera;
}
namespace modules::joystick {
class ServiceJoystick;
}
namespace modules::stacking {
class ModelStack;
}

namespace modules::player {

class NMWalkComponent;

// The character's view model: takes the joystick while enabled and hands its commands to
// the walk component, keeps the camera on the character, and publishes by name what the
// character's bindings, looting components and floor areas address.
class ModelPlayer : public core::mvvm::AViewModel, public looting::ILooter {
 public:
  static core::dependency_management::SingleContainer<ModelPlayer>& Container();

  // Configuration.
  engine::Handle<progression::ProgressionNode> nodePlayerLevel;
  engine::Handle<camera::CameraState> cameraState;

  // Set by floor areas while the character works in them.
  core::mvvm::ObservableData<bool> IsWorking{false};
  core::mvvm::ObservableData<bool> IsWorking1{false};
  core::mvvm::ObservableData<bool> IsWorking2{false};
  core::mvvm::ObservableData<bool> IsWorking3{false};
  core::mvvm::ObservableData<bool> IsWorking4{false};
  core::mvvm::ObservableData<bool> IsWorking5{false};
  core::mvvm::ObservableData<bool> MusicActive{false};
  // Every time the player-level node is upgraded.
  core::mvvm::ObservableCommand<> OnLevel;
  core::mvvm::ObservableCommand<> OnHit;
  core::mvvm::ObservableCommand<> UpgradedFeedback;

  // Looting.
  core::mvvm::ObservableData<std::string>& LootBubbleLabel() override { return lootBubbleLabel_; }
  core::mvvm::ObservableData<bool>& LootBubbleVisible() override { return lootBubbleVisible_; }
  core::mvvm::ObservableCommand<looting::SignalLoot>& ChannelLoot() override {
    return channelLoot_;
  }
  core::mvvm::ObservableCommand<>& OnLootable() override { return onLootable_; }

  // Resolved on every use.
  camera::ServiceCamera* Camera() const;
  joystick::ServiceJoystick* TouchInput() const;
  // The walk component on this object, added when missing; nothing only once it has been
  // destroyed with the character.
  NMWalkComponent* WalkComponent();
  stacking::ModelStack* Stack();
  core::mvvm::ObservableData<float>* MoveSpeed();
  // Nothing without a player-level node.
  core::mvvm::ObservableData<int>* PlayerLevel() const;
  // Nothing without a stack among the children.
  core::mvvm::ObservableData<bool>* IsHolding();
  core::mvvm::ObservableData<bool>* BoosterSpeedActive();
  core::mvvm::ObservableData<bool>* BoosterStackActive();
  core::mvvm::ObservableCommand<>* StackUpgraded();
  core::mvvm::ObservableCommand<>* SpeedUpgraded();

  // The joystick listener.
  void OnJoystick(joystick::CommandJoystick command);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void TakeJoystick(const engine::Handle<joystick::ServiceJoystick>& service);
  void TakeCamera(const engine::Handle<camera::ServiceCamera>& service);

  core::mvvm::ObservableData<std::string> lootBubbleLabel_;
  core::mvvm::ObservableData<bool> lootBubbleVisible_{false};
  core::mvvm::ObservableCommand<looting::SignalLoot> channelLoot_;
  core::mvvm::ObservableCommand<> onLootable_;

  engine::Subscription levelUpgraded_;
  // While enabled: the joystick and camera services this character is registered with. A
  // service that appears later (its scene object comes after the character) is taken then.
  engine::Subscription joystickSlot_;
  engine::Subscription cameraSlot_;
  engine::Handle<joystick::ServiceJoystick> joystick_;
  engine::Handle<camera::ServiceCamera> camera_;
};

}  // namespace modules::player
