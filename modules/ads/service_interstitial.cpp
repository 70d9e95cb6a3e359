/*
 * Paces full-screen adverts with one countdown, TimerActive, which runs only while the SDK is
 * initialised, remote values enable it and the two progression nodes permit it. Remote values
 * start the countdown; showing or closing an advert, a rewarded advert or a Forward request sets
 * it again, and the last write wins.
 */
#include "modules/ads/service_interstitial.h"

#include "core/remote/dvr.h"
#include "engine/world/world.h"
#include "modules/ads/ads_sdk.h"
#include "modules/joystick/pointer_release.h"
#include "sdk/remote_config/remote_config.h"

namespace modules::ads {

namespace {

// Casts to the interface first: with two base classes its address can differ from the service's,
// and Attach and Detach need the same one.
engine::Handle<IInterstitialAdverts> AsRequests(ServiceInterstitial& service) {
  return engine::Handle<IInterstitialAdverts>(static_cast<IInterstitialAdverts*>(&service));
}

}  // namespace

void ServiceInterstitial::OnCreate() {
  Container().Attach(engine::Handle<ServiceInterstitial>(this));
  core::dependency_management::KelLocator::Single<IInterstitialAdverts>().Attach(AsRequests(*this));
  if (sdk::Adverts* adverts = ResolveAdverts()) {
    initialized_ = adverts->OnInitialized([this] { Init(); });
  }
}

void ServiceInterstitial::OnDestroy() {
  initialized_.Reset();
  remoteLoaded_.Reset();
  closed_.Reset();
  Container().Detach(engine::Handle<ServiceInterstitial>(this));
  core::dependency_management::KelLocator::Single<IInterstitialAdverts>().Detach(AsRequests(*this));
}

void ServiceInterstitial::OnStart() {
  // Called at once when the configuration has already loaded.
  if (sdk::RemoteConfig* config = core::remote::DVR::ConfigHandle().Get()) {
    remoteLoaded_ = config->OnLoaded([this] { ReadRemoteValues(); });
  }
  if (sdk::Adverts* adverts = ResolveAdverts()) {
    // Covers an SDK that was already initialised by the time this service starts.
    if (adverts->IsInitialized()) Initialized = true;
    closed_ =
        adverts->Interstitial().OnClosed([this](const std::string&) { OnInterstitialClosed(); });
  }
}

void ServiceInterstitial::ReadRemoteValues() {
  firstTimeout = core::remote::DVR::FirstInterstitial().value();
  activeTimeout = core::remote::DVR::InterstitalCooldown().value();
  rewardedTimeout = core::remote::DVR::InterstitialAfterRv().value();
  Enabled = core::remote::DVR::InterstitialEnabled().value();
  // Replaces whatever the countdown held, even a Forward made before the values arrived.
  TimerActive = static_cast<float>(firstTimeout);
}

bool ServiceInterstitial::Running() const {
  const progression::ProgressionNode* noAds = nodeNoAds.Get();
  if (noAds != nullptr && noAds->Level().Value() > 0) return false;
  // Without its activator the service has nothing that allows it to run.
  const progression::ProgressionNode* active = activator.Get();
  if (active == nullptr || active->Level().Value() <= 0) return false;
  return Initialized && Enabled;
}

void ServiceInterstitial::OnUpdate() {
  // While the service may not run, the countdown stands still and later resumes where it stopped.
  if (!Running()) return;
  TimerActive -= ClampedUnscaledDelta(GetWorld().Time().unscaledDeltaTime);
  if (TimerActive > 0.0f) return;
  if (joystick::PointerRelease* pointer =
          core::dependency_management::KelLocator::Resolve<joystick::PointerRelease>(true).Get()) {
    pointer->ForcePointerUp();
  }
  if (sdk::Adverts* adverts = ResolveAdverts()) adverts->ShowInterstitial(kPlacement);
  // Restarted whether or not an advert appeared; otherwise the next frame would ask again.
  TimerActive = static_cast<float>(activeTimeout);
}

void ServiceInterstitial::OnInterstitialClosed() {
  // Counts the pause from the end of the advert: with 60, one closed after 30 s is followed 60 s
  // after closing, not 30.
  TimerActive = static_cast<float>(activeTimeout);
  Closed.Emit();
}

}  // namespace modules::ads
