#pragma once

#include "core/ez_tween/ez_data.h"
#include "engine/objects/inline_function.h"

namespace core::ez_tween {

// Captures of a handle, a few numbers and a callback fit inside: steady animation makes
// its steps without the heap.
using EZAction = engine::InlineFunction<void(const EZData&), 128>;

// One timed step of a tween queue. Steps are recycled through the step pool.
struct EZStep {
  float Duration = 0.0f;
  EZAction Action;  // may be empty: the step only takes time
};

}  // namespace core::ez_tween
