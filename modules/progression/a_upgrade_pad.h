#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/triggers/signal_trigger.h"

namespace modules::progression {

// What the paying pads on the floor share: the node they sell, their captions, the trigger
// channel their floor area emits into, and the test of whether the player stands still.
class AUpgradePad : public core::mvvm::AViewModel {
 public:
  static constexpr const char* kDefaultLabel = "BUILD";
  // A player who moved less than this (on the floor plane) since the last frame stands still.
  static constexpr float kStillDistance = 0.01f;

  // Configuration.
  engine::Handle<ProgressionNode> node;
  std::string label = kDefaultLabel;
  engine::Sprite icon;

  core::mvvm::ObservableData<bool> UpgradeVisible{false};
  core::mvvm::ObservableData<bool> CanUpgrade{false};
  core::mvvm::ObservableData<std::string> LevelLabel;
  core::mvvm::ObservableData<std::string> UpgradeType;
  core::mvvm::ObservableData<engine::Sprite> UpgradeImage;
  core::mvvm::ObservableCommand<triggers::SignalTrigger> ChannelTrigger;

  // The node's level, or nullptr without a node.
  core::mvvm::ObservableData<int>* NodeLevel() const;
  // The price of the node's next step, or nullptr when there is none.
  const NodeLevelInfo* NextUpgrade() const;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  // Subscribes the labels to the node's level (they run once at once).
  void ListenToNode();

  virtual void OnEnter(const triggers::SignalTrigger& signal) = 0;
  virtual void OnStay(const triggers::SignalTrigger& signal) = 0;
  virtual void OnExit(const triggers::SignalTrigger& signal) = 0;
  // Runs on every level change; pads with a price label extend it.
  virtual void OnNodeLevel(int level);

  // Stores where the player is now and tells whether it moved since the last call.
  bool IsStill(const triggers::SignalTrigger& signal);
  // Whether the pad can sell a step now: it can upgrade and a next step exists.
  bool HasStepToSell() const { return CanUpgrade.Value() && NextUpgrade() != nullptr; }
  // The transform of the player behind a signal, or nullptr when it is gone.
  static const engine::Transform* PlayerTf(const triggers::SignalTrigger& signal);
  void PlayLightHaptic() const;

 private:
  void OnSignal(const triggers::SignalTrigger& signal);

  engine::Vec3 ActivatorPos{0.0f};
  engine::Subscription trigger_;
  engine::Subscription level_;
};

}  // namespace modules::progression
