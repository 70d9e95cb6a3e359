#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "core/remote/dvr_reference.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::ads {

// Shows the banner at the bottom of the screen once a real-time delay has passed, for as
// long as adverts are allowed.
class ServiceBanner : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::SingleContainer<ServiceBanner>& Container() {
    return core::dependency_management::KelLocator::Single<ServiceBanner>();
  }

  // Configuration.
  engine::Handle<progression::ProgressionNode> nodeNoAds;
  // Seconds before the banner first shows.
  core::remote::DvrReferenceInt bannerDelay;

  core::mvvm::ObservableData<bool> BannerVisible{false};
  bool Initialized = false;
  float AdsTimer = 0.0f;

  // The no-ads node has not been bought.
  bool AdsAllowed() const;
  // The advert SDK has initialised.
  void Init() { Initialized = true; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnVisible(const bool& visible);

  engine::Subscription initialized_;
};

}  // namespace modules::ads
