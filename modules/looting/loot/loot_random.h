#pragma once

#include "engine/math/random.h"
#include "engine/math/vec.h"

namespace modules::looting {

// A uniformly random point inside the unit sphere.
engine::Vec3 RandomInsideUnitSphere(engine::Random& rnd);
// A uniformly random rotation.
engine::Quat RandomRotation(engine::Random& rnd);
// `v` scaled to length 1, or zero when it is (nearly) zero.
engine::Vec3 NormalizedOrZero(const engine::Vec3& v);

}  // namespace modules::looting
