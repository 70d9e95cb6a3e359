/*
 * Each getter resolves the remote configuration from the locator anew and asks it for one value by
 * key, passing the default along, so this class caches no reference. Properties() lists the same
 * getters by name; DvrReference searches that table and calls the getter whose return type fits
 * its own.
 */
#include "core/remote/dvr.h"

#include <array>
#include <stdexcept>

#include "core/dependency_management/kel_locator.h"

namespace core::remote {

sdk::RemoteConfig& DVR::Config() {
  engine::Handle<sdk::RemoteConfig> config =
      dependency_management::KelLocator::Resolve<sdk::RemoteConfig>(false);
  // The reference returned below needs a live service, so a getter called without one throws here.
  if (!config.Alive()) throw std::logic_error("Service RemoteConfig not registered");
  return *config.Get();
}

sdk::RemoteValue<int>& DVR::BannerDelay() {
  return Config().GetInt("I_BANNER_DELAY", 2000);
}
sdk::RemoteValue<int>& DVR::InterstitialAfterRv() {
  return Config().GetInt("I_INTERSTITIAL_AFTER_RV", 120);
}
sdk::RemoteValue<int>& DVR::InterstitalCooldown() {
  return Config().GetInt("I_INTERSTITAL_COOLDOWN", 100);
}
sdk::RemoteValue<int>& DVR::FirstInterstitial() {
  return Config().GetInt("I_FIRST_INTERSTITIAL", 600);
}
sdk::RemoteValue<bool>& DVR::InterstitialEnabled() {
  return Config().GetBool("B_INTERSTITIAL_ENABLED", true);
}
sdk::RemoteValue<bool>& DVR::VisualChoice() {
  return Config().GetBool("B_VISUAL_CHOICE", true);
}

// Unlike Config(), this hands the handle back unchecked; DvrReference tests it and compares it
// with the one it cached.
engine::Handle<sdk::RemoteConfig> DVR::ConfigHandle() {
  return dependency_management::KelLocator::Resolve<sdk::RemoteConfig>(true);
}

std::span<const DVR::Property> DVR::Properties() {
  // The returned span only views this array, so it must be static to outlive the call.
  static const std::array<Property, 6> properties = {{
      {"BannerDelay", &DVR::BannerDelay},
      {"InterstitialAfterRv", &DVR::InterstitialAfterRv},
      {"InterstitalCooldown", &DVR::InterstitalCooldown},
      {"FirstInterstitial", &DVR::FirstInterstitial},
      {"InterstitialEnabled", &DVR::InterstitialEnabled},
      {"VisualChoice", &DVR::VisualChoice},
  }};
  return properties;
}

}  // namespace core::remote
