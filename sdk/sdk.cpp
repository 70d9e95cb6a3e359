/*
 * Ties the ads and review services to a world's clock and frames.
 */
#include "sdk/sdk.h"

#include <memory>

#include "engine/world/world.h"

namespace sdk {

void Sdk::Tick(double now) {
  ads_.Tick(now);
  review_.Tick();
}

engine::Subscription Sdk::Drive(engine::World& world) {
  // Both lambdas look the Sdk up through this handle, so they do nothing once it is gone.
  const engine::Handle<Sdk> self(this);
  ads_.SetClock([&world] { return world.Time().realtimeSinceStartup; });
  auto hook = std::make_shared<engine::Subscription>(world.AddEndOfFrameHook([self, &world] {
    if (Sdk* sdk = self.Get()) sdk->Tick(world.Time().realtimeSinceStartup);
  }));
  return engine::Subscription([self, hook] {
    hook->Reset();
    if (Sdk* sdk = self.Get()) sdk->ads_.SetClock({});
  });
}

}  // namespace sdk
