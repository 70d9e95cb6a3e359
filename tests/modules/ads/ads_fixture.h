#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/dependency_management/kel_locator.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/progression/nodes/progression_node.h"
#include "sdk/sdk.h"

namespace modules::ads::testing {

// A world with the publisher SDK and its remote configuration registered and driven by the
// frame loop, and the two nodes the advert services read. The activator starts raised.
class AdsWorld {
 public:
  static constexpr float kFrame = 0.5f;

  explicit AdsWorld(bool devBuild = false) {
    using core::dependency_management::KelLocator;
    engine::WorldOptions options;
    options.prefs = &prefs;
    options.devBuild = devBuild;
    world = std::make_unique<engine::World>(options);
    KelLocator::Single<sdk::Sdk>(*world).Attach(engine::Handle<sdk::Sdk>(&publisher));
    KelLocator::Single<sdk::RemoteConfig>(*world).Attach(
        engine::Handle<sdk::RemoteConfig>(&publisher.Remote()));
    drive = publisher.Drive(*world);
    activator.Level().SetValue(1);
    noAds.Level().SetValue(0);
    services = &world->CreateObject("Ads");
  }
  ~AdsWorld() {
    drive.Reset();
    world.reset();
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  sdk::Adverts& Ads() { return publisher.Ads(); }
  double Now() const { return world->Time().realtimeSinceStartup; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  std::size_t CallCount(const std::string& call) {
    const auto& recent = publisher.Ads().Calls().Recent();
    return static_cast<std::size_t>(std::count(recent.begin(), recent.end(), call));
  }
  // Runs frames until `done` holds; the real time it held at, or -1 after `limitSeconds`.
  double TimeWhen(const std::function<bool()>& done, double limitSeconds) {
    const double end = Now() + limitSeconds;
    while (Now() < end) {
      world->Frame(kFrame);
      if (done()) return Now();
    }
    return -1.0;
  }

  engine::MemoryPrefs prefs;
  sdk::Sdk publisher;
  std::unique_ptr<engine::World> world;
  engine::Subscription drive;
  progression::ProgressionNode activator;
  progression::ProgressionNode noAds;
  engine::GameObject* services = nullptr;
};

}  // namespace modules::ads::testing
