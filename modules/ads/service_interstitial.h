#pragma once

#include <limits>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_command.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/ads/requests/i_interstitial_adverts.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::ads {

// Shows full-screen interstitials on its own real-time countdown, paced by remote values.
// Registered in the locator as itself and as the features' IInterstitialAdverts.
class ServiceInterstitial : public core::mvvm::KelBehaviour, public IInterstitialAdverts {
 public:
  static constexpr const char* kPlacement = "common";

  static core::dependency_management::SingleContainer<ServiceInterstitial>& Container() {
    return core::dependency_management::KelLocator::Single<ServiceInterstitial>();
  }

  // Configuration.
  // Interstitials run only while this node is above level 0.
  engine::Handle<progression::ProgressionNode> activator;
  // Bought no-ads: above level 0 stops them.
  engine::Handle<progression::ProgressionNode> nodeNoAds;
  // Seconds; the first three are replaced by remote values.
  int firstTimeout = 90;
  int activeTimeout = 60;
  int rewardedTimeout = 60;
  int forwardedTimeout = 5;

  bool Initialized = false;
  bool Enabled = false;
  // Seconds left until the next interstitial; nothing can show until the remote values
  // are read.
  float TimerActive = std::numeric_limits<float>::max();
  core::mvvm::ObservableCommand<> Closed;

  // The advert SDK has initialised.
  void Init() { Initialized = true; }
  // The next interstitial comes `forwardedTimeout` seconds from now.
  void Forward() override { TimerActive = static_cast<float>(forwardedTimeout); }
  // A rewarded advert restarts the countdown at `rewardedTimeout`.
  void OnRewarded() { TimerActive = static_cast<float>(rewardedTimeout); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ReadRemoteValues();
  void OnInterstitialClosed();
  bool Running() const;

  engine::Subscription initialized_;
  engine::Subscription remoteLoaded_;
  engine::Subscription closed_;
};

}  // namespace modules::ads
