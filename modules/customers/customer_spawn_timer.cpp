/*
 * Draws and counts down the pause between arrivals; the noise source is built on the first
 * Reset(), with the `noiseScrolling` of that moment.
 */
#include "modules/customers/customer_spawn_timer.h"

#include "engine/world/world_random.h"

namespace modules::customers {

void CustomerSpawnTimer::Reset(double realtimeSinceStartup) {
  if (!_noise) _noise.emplace(noiseScrolling);
  ResetWithNoise(_noise->Get(realtimeSinceStartup));
}

void CustomerSpawnTimer::ResetWithNoise(float noise) {
  const float r = engine::GlobalRandom().Range(0.0f, noiseSpread);
  // With a floor of 1, r = 4 and noise 0.5 the delay is 1 + 16 × 0.5 = 9 seconds.
  Timer = minCooldown + r * r * noise;
}

bool CustomerSpawnTimer::IsWaiting(float deltaTime) {
  Timer -= deltaTime;
  return Timer > 0.0f;
}

}  // namespace modules::customers
