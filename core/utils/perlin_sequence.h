#pragma once

#include "engine/math/random.h"
#include "engine/time/time.h"

namespace core::utils {

// A smooth random signal over real time: one random row of the noise field, read along
// time. Each sequence gets its own row, so two spawners do not pulse together.
class PerlinSequence {
 public:
  explicit PerlinSequence(float speed);

  // The noise (near 0..1) at this row and `realtimeSinceStartup` × speed.
  float Get(double realtimeSinceStartup) const;
  float Get(const engine::FrameTime& time) const { return Get(time.realtimeSinceStartup); }

  float Sequence() const { return sequence_; }
  float Speed() const { return speed_; }

  // The generator that picks rows, shared by every sequence of the current world.
  static engine::Random& Rnd();

 private:
  float sequence_;
  float speed_;
};

}  // namespace core::utils
