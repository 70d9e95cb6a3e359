#pragma once

#include <optional>

#include "engine/objects/tracked.h"

namespace engine {
class World;
}
namespace modules::progression {
class ProgressionNode;
}

namespace bistro::app {

// Follows the venue's quest queue for the report. The queue's object goes once every
// quest is done, but its step node stays: its level is the current quest's index, and
// the number of quests once all are done.
class QuestWatch {
 public:
  void Frame(engine::World& world);
  // Nothing when no venue with quests was seen.
  std::optional<int> Step() const;

 private:
  engine::Handle<modules::progression::ProgressionNode> step_;
};

}  // namespace bistro::app
