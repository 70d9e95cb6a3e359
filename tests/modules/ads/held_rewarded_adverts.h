#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/mvvm/observable_data.h"
#include "engine/objects/tracked.h"
#include "modules/ads/requests/i_rewarded_adverts.h"

namespace modules::ads::testing {

// Rewarded adverts as a feature sees them: each request is kept with its placement, and the
// test grants the last one by calling `pending`.
struct HeldRewardedAdverts final : engine::Tracked, IRewardedAdverts {
  explicit HeldRewardedAdverts(bool readyAtStart = false) : ready(readyAtStart) {}
  core::mvvm::ObservableData<bool> ready;
  std::vector<std::string> placements;
  RewardCallback pending;
  core::mvvm::ObservableData<bool>& Readiness() override { return ready; }
  void Show(RewardCallback callback, const std::string& placementId) override {
    placements.push_back(placementId);
    pending = std::move(callback);
  }
};

}  // namespace modules::ads::testing
