/*
 * Fills a bar while a visitor stands still on the pad and, once it is full, asks the advert
 * service for an advert whose reward raises the node by one level. OnEnter shows the pad, OnStay
 * adds each frame's share to Accumulation, and OnExit empties and hides it, both when the visitor
 * leaves and when the bar fills. CanPay is kept up to date apart from that path: one subscription
 * watches which service is registered, and a second, replaced on each change, watches that
 * service's readiness.
 */
#include "modules/progression/model_upgrade_trigger_rewarded.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "core/dependency_management/kel_locator.h"
#include "engine/world/world.h"
#include "modules/ads/requests/i_rewarded_adverts.h"

namespace modules::progression {

namespace {

core::dependency_management::SingleContainer<ads::IRewardedAdverts>& Adverts() {
  return core::dependency_management::KelLocator::Single<ads::IRewardedAdverts>();
}

}  // namespace

const core::mvvm::PropertyTable& ModelUpgradeTriggerRewarded::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AUpgradePad::Table())
          .Add("Accumulation", &ModelUpgradeTriggerRewarded::Accumulation)
          .Add("CanPay", &ModelUpgradeTriggerRewarded::CanPay);
  return table;
}

void ModelUpgradeTriggerRewarded::OnCreate() {
  AUpgradePad::OnCreate();
  ListenToNode();
  // The advert service may come and go after the pad; CanPay follows whichever is registered.
  service_ = Adverts().Observable().Subscribe(
      [this](const engine::Handle<ads::IRewardedAdverts>& /*service*/) { FollowService(); });
}

void ModelUpgradeTriggerRewarded::OnDestroy() {
  // Both callbacks capture `this`, so they are dropped before the base teardown. service_ goes
  // first because its callback could fill ready_ again.
  service_.Reset();
  ready_.Reset();
  AUpgradePad::OnDestroy();
}

void ModelUpgradeTriggerRewarded::FollowService() {
  // Dropping the former subscription first keeps a replaced service from writing CanPay any more.
  ready_.Reset();
  ads::IRewardedAdverts* service = Adverts().Resolve(true).Get();
  if (service == nullptr) {
    CanPay.SetValue(false);
    return;
  }
  ready_ = service->Readiness().Subscribe([this](const bool& ready) { CanPay.SetValue(ready); });
}

void ModelUpgradeTriggerRewarded::OnEnter(const triggers::SignalTrigger& /*signal*/) {
  if (!HasStepToSell()) return;
  UpgradeVisible.SetValue(true);
  Accumulation.SetValue(0.0f);
  HapticTimer = 0.0f;
}

void ModelUpgradeTriggerRewarded::OnStay(const triggers::SignalTrigger& signal) {
  // UpgradeVisible also marks the pad as armed: OnExit clears it when the bar fills, so a visitor
  // who stays put does not ask for another advert until it is set again, as OnEnter does.
  if (!IsStill(signal) || NextUpgrade() == nullptr || !UpgradeVisible.Value()) return;
  const float dt = GetWorld().Time().deltaTime;
  HapticTimer += dt;
  if (HapticTimer > vibrationStep) {
    HapticTimer = 0.0f;
    PlayLightHaptic();
  }
  // With a duration of 3, a frame of 0.03 s adds 0.01, so 100 such frames fill the bar. A duration
  // of 0 or less fills it in one call.
  const float fill = duration > 0.0f ? dt / duration : 1.0f;
  Accumulation.SetValue(Accumulation.Value() + fill);
  if (Accumulation.Value() < 1.0f) return;
  OnExit(signal);
  RequestAdvert();
}

void ModelUpgradeTriggerRewarded::OnExit(const triggers::SignalTrigger& /*signal*/) {
  Accumulation.SetValue(0.0f);
  UpgradeVisible.SetValue(false);
}

void ModelUpgradeTriggerRewarded::RequestAdvert() {
  ads::IRewardedAdverts* service = Adverts().Resolve(true).Get();
  ProgressionNode* target = node.Get();
  if (service == nullptr || target == nullptr) return;
  const std::string placement =
      fmt::format("Upgrade_{0}_{1}", target->analyticsName, target->Level().Value());
  // One request buys one level: a grant that comes late or twice finds this spent. The node
  // is reached by its handle, so a grant after the pad is gone still pays what was watched.
  auto spent = std::make_shared<bool>(false);
  service->Show(
      [spent, wanted = engine::Handle<ProgressionNode>(target)](const std::string& /*reward*/) {
        if (*spent) return;
        *spent = true;
        if (ProgressionNode* raised = wanted.Get()) raised->Upgrade(true);
      },
      placement);
}

}  // namespace modules::progression
