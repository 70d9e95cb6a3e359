#pragma once

#include "engine/objects/tracked.h"

namespace modules::conveyor {

class ModelStackableUpgradeable;

// One product on a belt.
struct ConveyorEntry {
  float Progress = 0.0f;  // 0 at the start of the path, finished above 1
  engine::Handle<ModelStackableUpgradeable> Stackable;
  int Branch = 0;  // index of its belt in the conveyor's branches
};

}  // namespace modules::conveyor
