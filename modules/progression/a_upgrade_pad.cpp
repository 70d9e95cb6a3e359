/*
 * Shared behaviour of the floor pads that sell a node's upgrades. Signals on ChannelTrigger are
 * sorted by state and passed to the OnEnter, OnStay and OnExit of the concrete pad. Once
 * ListenToNode is called, each change of the node's level refreshes the captions and CanUpgrade.
 * The node is looked up through its handle on each use, so a pad without one gives nullptr or does
 * nothing.
 */
#include "modules/progression/a_upgrade_pad.h"

#include <fmt/format.h>

#include <cmath>

#include "core/haptic/service_kel_haptic.h"
#include "engine/objects/transform.h"
#include "modules/triggers/trigger_invoker.h"

namespace modules::progression {

// The pointer leads to the node's own observable, so it must not be kept longer than the node
// lives.
core::mvvm::ObservableData<int>* AUpgradePad::NodeLevel() const {
  ProgressionNode* target = node.Get();
  return target != nullptr ? &target->Level() : nullptr;
}

const NodeLevelInfo* AUpgradePad::NextUpgrade() const {
  const ProgressionNode* target = node.Get();
  return target != nullptr ? target->NextUpgrade() : nullptr;
}

const core::mvvm::PropertyTable& AUpgradePad::Table() {
  // Built once, on top of the base table. NodeLevel needs a getter because it belongs to the node
  // and is not a member of the pad.
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .AddGetter<AUpgradePad, core::mvvm::ObservableData<int>>(
              "NodeLevel", [](AUpgradePad& vm) { return vm.NodeLevel(); })
          .Add("UpgradeVisible", &AUpgradePad::UpgradeVisible)
          .Add("CanUpgrade", &AUpgradePad::CanUpgrade)
          .Add("LevelLabel", &AUpgradePad::LevelLabel)
          .Add("UpgradeType", &AUpgradePad::UpgradeType)
          .Add("UpgradeImage", &AUpgradePad::UpgradeImage)
          .Add("ChannelTrigger", &AUpgradePad::ChannelTrigger);
  return table;
}

void AUpgradePad::OnCreate() {
  trigger_ =
      ChannelTrigger.Subscribe([this](const triggers::SignalTrigger& signal) { OnSignal(signal); });
}

void AUpgradePad::OnDestroy() {
  trigger_.Reset();
  level_.Reset();
}

// Not called from OnCreate here: a derived pad calls it when it is ready for OnNodeLevel to run.
void AUpgradePad::ListenToNode() {
  if (ProgressionNode* target = node.Get()) {
    level_ = target->Level().Subscribe([this](const int& level) { OnNodeLevel(level); });
  }
}

void AUpgradePad::OnNodeLevel(int level) {
  const ProgressionNode* target = node.Get();
  // With three upgrades, levels 0 to 2 can go further and level 3 cannot. Both sides are made
  // signed, because a negative level compared with size() would turn into a huge number.
  CanUpgrade.SetValue(target != nullptr && target->IsUnlocked() &&
                      static_cast<long long>(level) <
                          static_cast<long long>(target->upgrades.size()));
  // At level 0 the pad shows its own label, by default BUILD; at level 2 it shows LEVEL 2.
  LevelLabel.SetValue(level <= 0 ? label : fmt::format("LEVEL {0}", level));
  UpgradeImage.SetValue(icon);
  UpgradeType.SetValue(label);
}

void AUpgradePad::OnSignal(const triggers::SignalTrigger& signal) {
  switch (signal.State) {
    case triggers::TriggerState::Enter:
      OnEnter(signal);
      break;
    case triggers::TriggerState::Stay:
      OnStay(signal);
      break;
    case triggers::TriggerState::Exit:
      OnExit(signal);
      break;
  }
}

bool AUpgradePad::IsStill(const triggers::SignalTrigger& signal) {
  const engine::Transform* player = PlayerTf(signal);
  // With no player the stored position stays as it was, and the answer is not still.
  if (player == nullptr) return false;
  // The new position is stored whatever the result, so each call measures from the one before. The
  // first call measures from the zero vector.
  const engine::Vec3 previous = ActivatorPos;
  ActivatorPos = player->Position();
  const float dx = ActivatorPos.x - previous.x;
  const float dz = ActivatorPos.z - previous.z;
  // Height is left out. Steps of 0.003 in x and 0.004 in z make 0.005, which counts as still.
  return std::sqrt(dx * dx + dz * dz) < kStillDistance;
}

const engine::Transform* AUpgradePad::PlayerTf(const triggers::SignalTrigger& signal) {
  triggers::TriggerInvoker* invoker = signal.Invoker.Get();
  return invoker != nullptr ? &invoker->Tf() : nullptr;
}

void AUpgradePad::PlayLightHaptic() const {
  if (auto* haptic = core::haptic::ServiceKelHaptic::Container().Resolve(true).Get()) {
    haptic->Light();
  }
}

}  // namespace modules::progression
