#pragma once

#include "engine/objects/transform.h"

namespace modules::stacking {
class ModelStackable;
}

namespace modules::customers {

// A table place that customers leave dirty; cleaners walk seats through this.
class ISeat {
 public:
  virtual ~ISeat() = default;
  // Where the customer sits and the cleaner goes.
  virtual engine::Transform& Anchor() = 0;
  virtual bool Dirty() const = 0;
  // One piece of garbage off the table, or nothing when it is clean.
  virtual stacking::ModelStackable* PopGarbage() = 0;

 protected:
  ISeat() = default;
  ISeat(const ISeat&) = default;
  ISeat& operator=(const ISeat&) = default;
};

}  // namespace modules::customers
