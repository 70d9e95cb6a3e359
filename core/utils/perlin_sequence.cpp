#include "core/utils/perlin_sequence.h"

#include "engine/math/perlin.h"

namespace core::utils {

PerlinSequence::PerlinSequence(float speed)
    : sequence_(static_cast<float>(Rnd().NextInt())), speed_(speed) {}

float PerlinSequence::Get(double realtimeSinceStartup) const {
  return engine::PerlinNoise(sequence_, static_cast<float>(realtimeSinceStartup * speed_));
}

engine::Random& PerlinSequence::Rnd() {
  static engine::Random random(0x5EC0E11CEULL);
  return random;
}

}  // namespace core::utils
