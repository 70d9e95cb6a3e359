/*
 * Keeps a till's cashier awake for timed spells, reacts to the serving and desk triggers, and
 * reads positions off the queue line. Once OnCreate has subscribed, a desk signal or a change of
 * cashier level calls WakeCashier, which sets a deadline; OnUpdate compares it with the clock to
 * set CashierActive. The serving spot sets _isVisit instead, and HasCashier combines the two. A
 * derived till that overrides OnCreate or OnDestroy must call these.
 */
#include "modules/customers/a_cashbox.h"

#include "core/mvvm/a_view_model.h"
#include "engine/math/spline_container.h"
#include "engine/world/world.h"
#include "modules/triggers/trigger_invoker.h"

namespace modules::customers {

namespace {

core::mvvm::AViewModel* InvokerModel(const triggers::SignalTrigger& signal) {
  triggers::TriggerInvoker* invoker = signal.Invoker.Get();
  return invoker != nullptr ? invoker->VM() : nullptr;
}

}  // namespace

const core::mvvm::PropertyTable& ACashbox::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("CashierActive", &ACashbox::CashierActive)
          .Add("CashierAwake", &ACashbox::CashierAwake)
          .Add("SellCooldown", &ACashbox::SellCooldown)
          .Add("HasQueue", &ACashbox::HasQueue)
          .Add("IsWorking", &ACashbox::IsWorking)
          .Add("ChannelTriggerServe", &ACashbox::ChannelTriggerServe)
          .Add("ChannelTriggerCashier", &ACashbox::ChannelTriggerCashier);
  return table;
}

// A missing node counts as level 0, which HasCashier reads as nobody hired, so just the character
// can serve.
int ACashbox::CashierLevel() const {
  const progression::ProgressionNode* cashier = nodeCashier.Get();
  return cashier != nullptr ? cashier->Level().Value() : 0;
}

void ACashbox::OnCreate() {
  // Hiring or upgrading the cashier wakes it for a fresh spell.
  if (progression::ProgressionNode* cashier = nodeCashier.Get()) {
    cashierLevelWatch_ = cashier->Level().Subscribe([this](const int&) { WakeCashier(); });
  } else {
    WakeCashier();
  }
  serveWatch_ = ChannelTriggerServe.Subscribe(
      [this](const triggers::SignalTrigger& signal) { OnServeSignal(signal); });
  deskWatch_ = ChannelTriggerCashier.Subscribe(
      [this](const triggers::SignalTrigger& signal) { OnCashierSignal(signal); });
  // Measured once here, for the newcomers' starting offset and for SplineBackTangent; without a
  // spline it stays 0.
  if (const engine::SplineContainer* line = queueSpline.Get()) SplineLength = line->Length();
}

void ACashbox::OnDestroy() {
  // The callbacks capture this, so they must be dropped before the till goes.
  cashierLevelWatch_.Reset();
  serveWatch_.Reset();
  deskWatch_.Reset();
}

void ACashbox::OnUpdate() {
  const double now = GetWorld().Time().realtimeSinceStartup;
  // A spell started at 100 s with a roll of 22 lasts while the clock is below 122 s. Where sleep
  // is not allowed, the deadline is ignored.
  const bool awake = !cashierSleepAllowed.Ok() || now < CashierSleepTime;
  CashierActive.SetValue(awake);
  if (!awake) IsWorking.SetValue(false);
}

void ACashbox::WakeCashier() {
  CashierSleepTime =
      GetWorld().Time().realtimeSinceStartup + static_cast<double>(cashierActiveTime.Roll());
}

void ACashbox::OnServeSignal(const triggers::SignalTrigger& signal) {
  if (signal.State == triggers::TriggerState::Stay) return;
  const bool inside = signal.State == triggers::TriggerState::Enter;
  // Set before the animation checks, so that serving works without an animation name or a view
  // model.
  _isVisit = inside;
  if (activatorAnimation.empty()) return;
  if (core::mvvm::AViewModel* vm = InvokerModel(signal)) {
    if (auto* flag = vm->GetData<bool>(activatorAnimation)) flag->SetValue(inside);
  }
}

void ACashbox::OnCashierSignal(const triggers::SignalTrigger& signal) {
  if (signal.State != triggers::TriggerState::Enter) return;
  // Stepping on the desk rolls a new spell from now, even if the old one was still running.
  WakeCashier();
  CashierAwake.Emit();
  if (hitAnimation.empty()) return;
  if (core::mvvm::AViewModel* vm = InvokerModel(signal)) {
    if (auto* hit = vm->GetCommand(hitAnimation)) hit->Emit();
  }
}

void ACashbox::ServiceDone() {
  IsWorking.SetValue(false);
  SellCooldown.SetValue(0.0f);
}

engine::Vec3 ACashbox::SplinePoint(int place, float offset) const {
  const engine::SplineContainer* line = queueSpline.Get();
  if (line == nullptr) return OwnerTf().Position();
  return line_.Point(*line, place, offset);
}

engine::Vec3 ACashbox::SplineBackTangent(int place, float offset) const {
  const engine::SplineContainer* line = queueSpline.Get();
  if (line == nullptr) return -OwnerTf().Forward();
  // BackTangent takes a fraction of the length, not world units: 2 units along a line of 8 give
  // 0.25.
  const float fraction = SplineLength > 0.0f ? offset / SplineLength : 0.0f;
  return line_.BackTangent(*line, place, fraction);
}

}  // namespace modules::customers
