#pragma once

namespace modules::ads {

// What a feature asks of interstitial adverts: bring the next one forward (after a
// celebration, say). The advert service registers itself under this key in the locator.
class IInterstitialAdverts {
 public:
  virtual ~IInterstitialAdverts() = default;
  virtual void Forward() = 0;
};

}  // namespace modules::ads
