#pragma once

#include "sdk/ads/adverts.h"

namespace modules::ads {

// The publisher's advertising as the locator has it now, or nullptr without an SDK.
sdk::Adverts* ResolveAdverts();

// The frame time the advert timers count down by: real time, at most 1 s per frame, so a
// suspended app does not skip its pacing.
float ClampedUnscaledDelta(float unscaledDeltaTime);

}  // namespace modules::ads
