#pragma once

namespace modules::levels_map {

class LevelMapPartModel;

// A component of a venue's part of the map that wants its part once the map is built.
class ILevelPartModelAssignable {
 public:
  virtual ~ILevelPartModelAssignable() = default;
  virtual void Assign(LevelMapPartModel& part) = 0;
};

}  // namespace modules::levels_map
