#pragma once

#include <string>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "core/utils/float_range.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/customers/cashbox_level.h"
#include "modules/customers/queue_line.h"
#include "modules/progression/nodes/node_condition.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/nodes/progression_table.h"
#include "modules/triggers/signal_trigger.h"

namespace engine {
class SplineContainer;
}

namespace modules::customers {

// What every till has: a cashier who is hired by a node, sleeps after an awake spell and
// wakes when the character steps on the desk, a serving spot where the character can stand
// in for the cashier, and a service clock. The queue and the payment belong to each kind.
class ACashbox : public progression::ProgressionBuilding {
 public:
  // Configuration.
  engine::Handle<progression::ProgressionNode> nodeCashier;
  progression::NodeCondition cashierSleepAllowed;
  progression::ProgressionTable<CashboxLevel> nodeCashierUpgrade;
  // Along the queue line from one customer's place to the next.
  float step = 1.0f;
  engine::Handle<engine::SplineContainer> queueSpline;
  std::string hitAnimation;
  std::string activatorAnimation;
  core::utils::FloatRange cashierActiveTime{20.0f, 25.0f};

  core::mvvm::ObservableData<bool> CashierActive{false};
  core::mvvm::ObservableCommand<> CashierAwake;
  core::mvvm::ObservableData<float> SellCooldown{0.0f};
  core::mvvm::ObservableData<bool> HasQueue{false};
  core::mvvm::ObservableData<bool> IsWorking{false};
  core::mvvm::ObservableCommand<triggers::SignalTrigger> ChannelTriggerServe;
  core::mvvm::ObservableCommand<triggers::SignalTrigger> ChannelTriggerCashier;

  float SplineLength = 0.0f;
  double CashierSleepTime = 0.0;
  bool _isVisit = false;

  int CashierLevel() const;
  bool CashierHired() const { return CashierLevel() > 0; }
  core::mvvm::ObservableCommand<>* CashierUpgraded() const {
    return nodeCashierUpgrade.NodeUpgraded();
  }
  float Cooldown() const { return nodeCashierUpgrade.Level().cooldown; }
  // Someone serves: the character at the spot, or a hired cashier who is awake.
  bool HasCashier() const { return _isVisit || (CashierLevel() > 0 && CashierActive.Value()); }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  // A service has ended: the till is ready for the next customer.
  void ServiceDone();
  // The queue line `offset` world units from the till (past its end, straight on), and the
  // direction that faces the till there. A line without length is read at its start.
  // `place` is the asking member's in the line: answers are kept per place.
  engine::Vec3 SplinePoint(int place, float offset) const;
  engine::Vec3 SplineBackTangent(int place, float offset) const;

 private:
  void WakeCashier();
  void OnServeSignal(const triggers::SignalTrigger& signal);
  void OnCashierSignal(const triggers::SignalTrigger& signal);

  mutable QueueLine line_;
  engine::Subscription cashierLevelWatch_;
  engine::Subscription serveWatch_;
  engine::Subscription deskWatch_;
};

}  // namespace modules::customers
