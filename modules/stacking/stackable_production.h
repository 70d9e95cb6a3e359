#pragma once

#include "engine/objects/transform.h"

namespace modules::stacking {

class ModelStackable;
class ModelStackableBatch;

// A new item of the pile's kind made at `point` (its position and rotation) and flown
// onto the pile; nothing when the pile's kind makes no item.
ModelStackable* ProduceInto(ModelStackableBatch& pile, const engine::Transform& point,
                            bool vibrate);

}  // namespace modules::stacking
