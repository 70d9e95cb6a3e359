#pragma once

#include <functional>
#include <string>

#include "core/mvvm/observable_data.h"

namespace modules::ads {

// What a feature asks of rewarded adverts: whether one can show, and to show one. The
// advert service registers itself under this key in the locator.
class IRewardedAdverts {
 public:
  using RewardCallback = std::function<void(const std::string&)>;

  virtual ~IRewardedAdverts() = default;
  // Whether a rewarded advert can be shown now.
  virtual core::mvvm::ObservableData<bool>& Readiness() = 0;
  // `callback` hears the reward when it is granted, nothing when the advert is closed
  // early or never shows.
  virtual void Show(RewardCallback callback, const std::string& placementId) = 0;
};

}  // namespace modules::ads
