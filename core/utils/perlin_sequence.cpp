/*
 * Reads Perlin noise with a random row, drawn once at construction, as one coordinate and scaled
 * real time as the other.
 */
#include "core/utils/perlin_sequence.h"

#include "engine/math/perlin.h"
#include "engine/world/world_state.h"

namespace core::utils {

PerlinSequence::PerlinSequence(float speed)
    : sequence_(static_cast<float>(Rnd().NextInt())), speed_(speed) {}

float PerlinSequence::Get(double realtimeSinceStartup) const {
  return engine::PerlinNoise(sequence_, static_cast<float>(realtimeSinceStartup * speed_));
}

namespace {

// The world's state is looked up by type, so this wrapper gives the row generator its own entry.
struct RowRandom {
  engine::Random random{0x5EC0E11CEULL};
};

}  // namespace

engine::Random& PerlinSequence::Rnd() {
  return engine::CurrentState().Get<RowRandom>().random;
}

}  // namespace core::utils
