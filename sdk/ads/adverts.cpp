/*
 * Routes advert requests to the rewarded unit, the interstitial unit or the banner, logging each
 * request before it is carried out, even if the unit then refuses it. Full-screen requests are
 * stamped with Now, and their answers come out of Tick.
 */
#include "sdk/ads/adverts.h"

#include <fmt/format.h>

namespace sdk {

// With zero seconds on screen, a rewarded advert that is not held is shown, granted and closed
// within a single Tick.
Adverts::Adverts()
    : rewarded_("rewarded", 0.0, true, true),
      interstitial_("interstitial", kInterstitialSeconds, true, false) {}

void Adverts::Initialize() {
  calls_.Add("initialize");
  if (initialized_) return;
  // Set before the dispatch, so a listener that calls OnInitialized from its callback is answered
  // at once.
  initialized_ = true;
  initializedListeners_.Dispatch();
}

engine::Subscription Adverts::OnInitialized(std::function<void()> listener) {
  if (initialized_) {
    listener();
    return {};
  }
  return initializedListeners_.Subscribe(std::move(listener));
}

void Adverts::ShowRewarded(std::string_view placement) {
  calls_.Add(fmt::format("showRewarded {}", placement));
  rewarded_.Show(placement, Now());
}

void Adverts::ShowInterstitial(std::string_view placement) {
  calls_.Add(fmt::format("showInterstitial {}", placement));
  interstitial_.Show(placement, Now());
}

void Adverts::LoadBanner(BannerSize size, BannerPosition position) {
  calls_.Add("loadBanner");
  banner_.Load(size, position);
}

void Adverts::ShowBanner() {
  calls_.Add("showBanner");
  banner_.Show();
}

void Adverts::HideBanner() {
  calls_.Add("hideBanner");
  banner_.Hide();
}

void Adverts::FinishRewarded(bool granted) {
  rewarded_.Finish(granted, Now());
}

void Adverts::CloseInterstitial() {
  interstitial_.Finish(false, Now());
}

double Adverts::Now() const {
  return clock_ ? clock_() : lastTick_;
}

void Adverts::Tick(double now) {
  // Stored first, so without a clock, requests made by listeners during this Tick start from the
  // current time.
  lastTick_ = now;
  rewarded_.Tick(now);
  interstitial_.Tick(now);
}

}  // namespace sdk
