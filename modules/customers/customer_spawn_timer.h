#pragma once

#include <optional>

#include "core/utils/perlin_sequence.h"

namespace modules::customers {

// The irregular delay between two arrivals: a floor plus a random spread squared, scaled
// by slow noise, so arrivals come in loose waves.
class CustomerSpawnTimer {
 public:
  // Configuration.
  float minCooldown = 0.0f;
  float noiseScrolling = 1.0f;
  float noiseSpread = 10.0f;

  // Seconds left until the next arrival; 0 at first, so the first customer comes at once.
  float Timer = 0.0f;

  // Draws the next delay with the noise read at `realtimeSinceStartup`.
  void Reset(double realtimeSinceStartup);
  // Draws the next delay for a given noise value n: minCooldown + r² × n.
  void ResetWithNoise(float noise);
  // Counts down by `deltaTime`; true while time is left.
  bool IsWaiting(float deltaTime);

 private:
  std::optional<core::utils::PerlinSequence> _noise;
};

}  // namespace modules::customers
