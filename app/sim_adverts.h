#pragma once

#include <cstdint>

#include "engine/objects/subscription.h"

namespace sdk {
class Adverts;
}

namespace bistro::app {

// Adverts shown, by kind.
struct AdvertCounts {
  std::int64_t rewarded = 0;
  std::int64_t interstitial = 0;
  std::int64_t banner = 0;
};

// Counts the adverts a run showed: full-screen ones as the advertising reports them on
// screen, the banner each time it comes into view.
class AdvertTally {
 public:
  explicit AdvertTally(sdk::Adverts& adverts);
  AdvertTally(const AdvertTally&) = delete;
  AdvertTally& operator=(const AdvertTally&) = delete;

  // After every frame: whether the banner has come into view.
  void Frame();
  const AdvertCounts& Shown() const { return counts_; }

 private:
  sdk::Adverts& adverts_;
  AdvertCounts counts_;
  bool bannerVisible_ = false;
  engine::Subscription rewarded_;
  engine::Subscription interstitial_;
};

}  // namespace bistro::app
