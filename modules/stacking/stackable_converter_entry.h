#pragma once

#include "engine/math/vec.h"
#include "engine/objects/tracked.h"

namespace modules::stacking {

class ModelStackableBatch;

// One input of a converter: the pile it takes from, how many items one conversion uses
// and the pile's base capacity.
struct StackableConverterEntry {
  engine::Handle<ModelStackableBatch> batch;
  int requirement = 0;
  int capacity = 0;

  // Still short of one conversion's items (always, without a pile).
  bool CanConvert() const;
  // The pile would hand out its items now: it holds enough and does not hold them back
  // while one is still flying in.
  bool CanHandOut() const;
  // Takes `requirement` items off the pile and shrinks each into `posTo`. Returns how
  // many it took.
  int Pop(const engine::Vec3& posTo, bool vibrate) const;
};

}  // namespace modules::stacking
