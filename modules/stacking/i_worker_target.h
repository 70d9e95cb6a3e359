#pragma once

#include "core/dependency_management/entity_set.h"
#include "engine/math/vec.h"

namespace modules::stacking {

class StackableDefinition;

// Anything a worker can deliver to. The enabled ones are in one set, whatever their kind.
class IWorkerTarget {
 public:
  virtual ~IWorkerTarget() = default;

  // Where the worker stands to unload.
  virtual engine::Vec3 UnstackPoint() const = 0;
  // The kind it takes.
  virtual const StackableDefinition* RequiredStackable() const = 0;
  virtual bool IsFull() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual int FreeSlots() const = 0;

  // The enabled targets.
  static core::dependency_management::EntitySet<IWorkerTarget>& Set();

 protected:
  IWorkerTarget() = default;
  IWorkerTarget(const IWorkerTarget&) = default;
  IWorkerTarget& operator=(const IWorkerTarget&) = default;
};

}  // namespace modules::stacking
