#pragma once

#include "engine/async/task.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_building.h"

namespace modules::looting {

class ModelLootableBatch;

// A one-time money pile placed in a venue. Its node records that it was collected (level
// 1 and above), so it never comes back once swept.
class ModelLootPile : public progression::ProgressionBuilding {
 public:
  static constexpr double kRemoveDelaySeconds = 1.0;

  // Configuration.
  int count = 0;  // the money it holds
  engine::Handle<ModelLootableBatch> batch;

  bool Done = false;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void MarkCollected();
  engine::Task<> RemoveLater();
};

}  // namespace modules::looting
