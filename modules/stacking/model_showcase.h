#pragma once

#include "core/dependency_management/entity_set.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_building.h"

namespace modules::stacking {

class ModelStackableBatch;

// A shelf of goods that customers take from. Each one open (enabled, its node bought)
// lets more customers in at once.
class ModelShowcase : public progression::ProgressionBuilding {
 public:
  // Configuration.
  engine::Handle<ModelStackableBatch> batch;
  int capacity = 0;  // set as the shelf pile's capacity

  static core::dependency_management::EntitySet<ModelShowcase>& Set();

  // Enabled and its node above level 0.
  bool Open() const;
  // How many showcases of the registry are open.
  static int OpenCount();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::stacking
