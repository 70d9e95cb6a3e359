#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "sdk/ads/ad_unit.h"
#include "sdk/ads/banner.h"
#include "sdk/call_log.h"

namespace sdk {

// Stand-in for the publisher's advertising: initialisation, rewarded and interstitial
// adverts and the banner. Nothing is fetched; what each request does comes from the
// units' scripts. Time is real time: from the clock when one is set, else from the last
// Tick. Every operation asked of it is recorded ("showRewarded Upgrade_Kitchen_2").
class Adverts : public engine::Tracked {
 public:
  static constexpr double kInterstitialSeconds = 5.0;

  Adverts();

  // Initialisation.
  bool IsInitialized() const { return initialized_; }
  void Initialize();
  // Called when the SDK is initialised; at once when it already is.
  engine::Subscription OnInitialized(std::function<void()> listener);

  // Rewarded adverts. Available from the start; a watched one grants, then closes.
  AdUnit& Rewarded() { return rewarded_; }
  void ShowRewarded(std::string_view placement);
  // Interstitials: close by themselves after kInterstitialSeconds unless scripted to hold.
  AdUnit& Interstitial() { return interstitial_; }
  void ShowInterstitial(std::string_view placement);

  // Banner.
  const Banner& GetBanner() const { return banner_; }
  void LoadBanner(BannerSize size, BannerPosition position);
  void ShowBanner();
  void HideBanner();

  // The player (a window's advert dialog) or a test ends the advert on screen.
  void FinishRewarded(bool granted);
  void CloseInterstitial();

  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  double Now() const;
  // Delivers the notifications due at `now` (the frame driver calls it every frame).
  void Tick(double now);

  const CallLog<std::string>& Calls() const { return calls_; }

 private:
  bool initialized_ = false;
  engine::ListenerList<> initializedListeners_{"Adverts initialised listener raised an exception:"};
  AdUnit rewarded_;
  AdUnit interstitial_;
  Banner banner_;
  std::function<double()> clock_;
  double lastTick_ = 0.0;
  CallLog<std::string> calls_;
};

}  // namespace sdk
