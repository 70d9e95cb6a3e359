/*
 * Joins the character's parts with the services around it. The walk component and the stack are
 * looked up on each access, and the accessors return null when the part is missing. The joystick
 * and camera services come through the locator's observable slots: OnEnable subscribes, each
 * service reported goes through TakeJoystick or TakeCamera, and OnDisable passes both an empty
 * handle to let go. Joystick commands are handed on to the walk component.
 */
#include "modules/player/model_player.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/camera/service_camera.h"
#include "modules/joystick/service_joystick.h"
#include "modules/player/nm_walk_component.h"
#include "modules/stacking/stackables/model_stack.h"

namespace modules::player {

using core::mvvm::ObservableCommand;
using core::mvvm::ObservableData;

core::dependency_management::SingleContainer<ModelPlayer>& ModelPlayer::Container() {
  return core::dependency_management::KelLocator::Single<ModelPlayer>();
}

const core::mvvm::PropertyTable& ModelPlayer::Table() {
  // Built once, on the first call, and shared by all instances. The plain entries are this
  // object's own members; the getters reach observables that live in other objects and run against
  // the given instance, so they can yield null.
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("IsWorking", &ModelPlayer::IsWorking)
          .Add("IsWorking1", &ModelPlayer::IsWorking1)
          .Add("IsWorking2", &ModelPlayer::IsWorking2)
          .Add("IsWorking3", &ModelPlayer::IsWorking3)
          .Add("IsWorking4", &ModelPlayer::IsWorking4)
          .Add("IsWorking5", &ModelPlayer::IsWorking5)
          .Add("MusicActive", &ModelPlayer::MusicActive)
          .Add("OnLevel", &ModelPlayer::OnLevel)
          .Add("OnHit", &ModelPlayer::OnHit)
          .Add("UpgradedFeedback", &ModelPlayer::UpgradedFeedback)
          .Add("OnLootable", &ModelPlayer::onLootable_)
          .Add("LootBubbleLabel", &ModelPlayer::lootBubbleLabel_)
          .Add("LootBubbleVisible", &ModelPlayer::lootBubbleVisible_)
          .Add("ChannelLoot", &ModelPlayer::channelLoot_)
          .AddGetter<ModelPlayer, ObservableData<float>>(
              "MoveSpeed", [](ModelPlayer& vm) { return vm.MoveSpeed(); })
          .AddGetter<ModelPlayer, ObservableData<int>>(
              "PlayerLevel", [](ModelPlayer& vm) { return vm.PlayerLevel(); })
          .AddGetter<ModelPlayer, ObservableData<bool>>(
              "IsHolding", [](ModelPlayer& vm) { return vm.IsHolding(); })
          .AddGetter<ModelPlayer, ObservableData<bool>>(
              "BoosterSpeedActive", [](ModelPlayer& vm) { return vm.BoosterSpeedActive(); })
          .AddGetter<ModelPlayer, ObservableData<bool>>(
              "BoosterStackActive", [](ModelPlayer& vm) { return vm.BoosterStackActive(); })
          .AddGetter<ModelPlayer, ObservableCommand<>>(
              "StackUpgraded", [](ModelPlayer& vm) { return vm.StackUpgraded(); })
          .AddGetter<ModelPlayer, ObservableCommand<>>(
              "SpeedUpgraded", [](ModelPlayer& vm) { return vm.SpeedUpgraded(); });
  return table;
}

camera::ServiceCamera* ModelPlayer::Camera() const {
  return camera::ServiceCamera::Container().Resolve(true).Get();
}

joystick::ServiceJoystick* ModelPlayer::TouchInput() const {
  return joystick::ServiceJoystick::Container().Resolve(true).Get();
}

NMWalkComponent* ModelPlayer::WalkComponent() {
  // A character being destroyed gets no new parts.
  return ResolveComponent<NMWalkComponent>(!Owner().Destroying());
}

stacking::ModelStack* ModelPlayer::Stack() {
  return ResolveChild<stacking::ModelStack>();
}

ObservableData<float>* ModelPlayer::MoveSpeed() {
  NMWalkComponent* walk = WalkComponent();
  // The pointer leads into the walk component and is good only while that component lives, so
  // callers should ask again rather than keep it.
  return walk != nullptr ? &walk->MoveSpeed : nullptr;
}

ObservableData<int>* ModelPlayer::PlayerLevel() const {
  progression::ProgressionNode* node = nodePlayerLevel.Get();
  return node != nullptr ? &node->Level() : nullptr;
}

ObservableData<bool>* ModelPlayer::IsHolding() {
  stacking::ModelStack* stack = Stack();
  return stack != nullptr ? &stack->IsHolding : nullptr;
}

ObservableData<bool>* ModelPlayer::BoosterSpeedActive() {
  NMWalkComponent* walk = WalkComponent();
  return walk != nullptr ? &walk->BoosterActive : nullptr;
}

ObservableData<bool>* ModelPlayer::BoosterStackActive() {
  stacking::ModelStack* stack = Stack();
  return stack != nullptr ? &stack->BoosterActive : nullptr;
}

ObservableCommand<>* ModelPlayer::StackUpgraded() {
  stacking::ModelStack* stack = Stack();
  return stack != nullptr ? stack->channelCapacity.NodeUpgraded() : nullptr;
}

ObservableCommand<>* ModelPlayer::SpeedUpgraded() {
  NMWalkComponent* walk = WalkComponent();
  return walk != nullptr ? walk->channelWalkSpeed.NodeUpgraded() : nullptr;
}

void ModelPlayer::OnJoystick(joystick::CommandJoystick command) {
  // A command that arrives when the walk component is already gone is dropped.
  if (NMWalkComponent* walk = WalkComponent()) walk->OnJoystick(command);
}

void ModelPlayer::OnCreate() {
  // Attached from creation to destruction, so a disabled character can still be found through the
  // container.
  Container().Attach(engine::Handle<ModelPlayer>(this));
  // The node is read once here, so it must be set before creation for `OnLevel` to fire;
  // PlayerLevel, by contrast, reads the handle at each call.
  if (progression::ProgressionNode* node = nodePlayerLevel.Get()) {
    levelUpgraded_ = node->Upgraded().Subscribe([this] { OnLevel.Emit(); });
  }
  MusicActive.SetValue(true);
}

void ModelPlayer::OnEnable() {
  joystickSlot_ = joystick::ServiceJoystick::Container().Observable().Subscribe(
      [this](const engine::Handle<joystick::ServiceJoystick>& service) { TakeJoystick(service); });
  cameraSlot_ = camera::ServiceCamera::Container().Observable().Subscribe(
      [this](const engine::Handle<camera::ServiceCamera>& service) { TakeCamera(service); });
}

void ModelPlayer::OnDisable() {
  // The subscriptions go first; otherwise a service reported during the release could be taken up
  // again by a disabled character.
  joystickSlot_.Reset();
  cameraSlot_.Reset();
  // An empty handle releases the current service, registers with none and clears `joystick_`, so
  // that the next enable registers afresh.
  TakeJoystick({});
  TakeCamera({});
}

void ModelPlayer::OnDestroy() {
  Container().Detach(engine::Handle<ModelPlayer>(this));
  levelUpgraded_.Reset();
}

void ModelPlayer::TakeJoystick(const engine::Handle<joystick::ServiceJoystick>& service) {
  // Built anew on each call, so Release has to recognise the earlier registration by its object
  // and method.
  const joystick::JoystickListener listener(this, &ModelPlayer::OnJoystick);
  // Going from service A to B releases A, then registers with B. When A is reported again both
  // branches are skipped, which prevents a second registration. A service already destroyed
  // resolves to null and needs no release.
  if (joystick::ServiceJoystick* old = joystick_.Get(); old != nullptr && !(joystick_ == service)) {
    old->Release(listener);
  }
  if (joystick::ServiceJoystick* next = service.Get(); next != nullptr && !(joystick_ == service)) {
    next->Register(listener);
  }
  // Stored last because both comparisons above need the previous service.
  joystick_ = service;
}

void ModelPlayer::TakeCamera(const engine::Handle<camera::ServiceCamera>& service) {
  // Without a camera state neither call is made, yet the service is still remembered, so the state
  // has to be set before the character is enabled. It should also stay the same until the release,
  // since Forget must get the state that Focus was given.
  camera::CameraState* state = cameraState.Get();
  if (camera::ServiceCamera* old = camera_.Get();
      old != nullptr && state != nullptr && !(camera_ == service)) {
    old->Forget(*state);
  }
  if (camera::ServiceCamera* next = service.Get();
      next != nullptr && state != nullptr && !(camera_ == service)) {
    next->Focus(*state);
  }
  camera_ = service;
}

}  // namespace modules::player
