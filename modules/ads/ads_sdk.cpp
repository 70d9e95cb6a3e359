/*
 * Looks the SDK up on each call instead of caching it, and bounds frame time: 0.02 stays, 5.0
 * becomes 1.0, negatives become 0.
 */
#include "modules/ads/ads_sdk.h"

#include <algorithm>

#include "core/dependency_management/kel_locator.h"
#include "sdk/sdk.h"

namespace modules::ads {

sdk::Adverts* ResolveAdverts() {
  engine::Handle<sdk::Sdk> handle =
      core::dependency_management::KelLocator::Resolve<sdk::Sdk>(true);
  sdk::Sdk* publisher = handle.Get();
  return publisher != nullptr ? &publisher->Ads() : nullptr;
}

float ClampedUnscaledDelta(float unscaledDeltaTime) {
  return std::clamp(unscaledDeltaTime, 0.0f, 1.0f);
}

}  // namespace modules::ads
