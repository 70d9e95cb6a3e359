#pragma once

#include <functional>

#include "core/ez_tween/ez_data.h"

namespace core::ez_tween {

using EZAction = std::function<void(const EZData&)>;

// One timed step of a tween queue. Steps are recycled through the step pool.
struct EZStep {
  float Duration = 0.0f;
  EZAction Action;  // may be empty: the step only takes time
};

}  // namespace core::ez_tween
