#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/objects/box_stamp.h"
#include "engine/objects/tracked.h"

namespace engine {
class BoxCollider;
class World;
}  // namespace engine

namespace modules::triggers {

class TriggerArea;

// Where the enabled trigger areas lie on the floor, by square cells, so that an invoker
// tests only the areas around it instead of every one. It follows the registry (placed
// again whenever an area joins or leaves) and the areas' boxes (checked once a frame:
// boxes that moved or changed are placed again). One per world.
class TriggerAreaGrid {
 public:
  // Cells are this wide unless the areas spread over more than kMaxCells of them a side.
  static constexpr float kCellSize = 2.0f;
  static constexpr int kMaxCells = 64;

  static TriggerAreaGrid& Of(engine::World& world);

  // The areas whose boxes reach the floor cell of `position`, as indices into the
  // registry's list (TriggerArea::Set().List()), lowest first. Valid until the registry
  // changes.
  const std::vector<int>& Near(const engine::Vec3& position, std::int64_t frame);

 private:
  struct Placed {
    engine::Handle<engine::BoxCollider> box;
    engine::BoxStamp stamp;
  };

  bool Moved() const;
  void Place();
  std::vector<int>* CellAt(float x, float z);

  std::vector<engine::Handle<TriggerArea>> indexed_;  // the registry as placed
  std::uint64_t indexedVersion_ = ~std::uint64_t{0};
  std::int64_t checkedFrame_ = -1;
  std::vector<Placed> placed_;
  engine::Vec2 origin_{0.0f};
  float cell_ = kCellSize;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::vector<int>> cells_;  // row by row; kept for their storage
  std::vector<int> none_;
};

}  // namespace modules::triggers
