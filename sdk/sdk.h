#pragma once

#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "sdk/ads/adverts.h"
#include "sdk/analytics/analytics_transport.h"
#include "sdk/remote_config/remote_config.h"
#include "sdk/review/review_flow.h"
#include "sdk/store/store_page.h"
#include "sdk/vibrator/vibrator.h"

namespace engine {
class World;
}

namespace sdk {

// Every publisher and device service of the stand-in in one object, so that the app
// registers one thing in the locator and drives one thing from the frame loop.
class Sdk : public engine::Tracked {
 public:
  Adverts& Ads() { return ads_; }
  AnalyticsTransport& Analytics() { return analytics_; }
  Vibrator& Vibration() { return vibrator_; }
  ReviewFlow& Review() { return review_; }
  StorePage& Store() { return store_; }
  RemoteConfig& Remote() { return remote_; }

  // Answers the asynchronous requests due at real time `now`.
  void Tick(double now);

  // Reads the world's real time for requests and ticks at the end of every frame, until
  // the subscription ends. One drive at a time; end it before the world goes.
  [[nodiscard]] engine::Subscription Drive(engine::World& world);

 private:
  Adverts ads_;
  AnalyticsTransport analytics_;
  Vibrator vibrator_;
  ReviewFlow review_;
  StorePage store_;
  RemoteConfig remote_;
};

}  // namespace sdk
