/*
 * Sorts the world boxes of the registered areas into floor cells over x and z, and answers a
 * position with the list of its cell. Near decides first whether the placement is out of date, by
 * registry version or by box stamps, and has Place rebuild it before CellAt reads it. Cells hold
 * list indices, not handles, so they fit only the registry version they were built from.
 */
#include "modules/triggers/trigger_area_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/bounds.h"
#include "engine/physics/box_collider.h"
#include "engine/world/world.h"
#include "engine/world/world_state.h"
#include "modules/triggers/trigger_area.h"

namespace modules::triggers {

TriggerAreaGrid& TriggerAreaGrid::Of(engine::World& world) {
  return engine::StateOf(world).Get<TriggerAreaGrid>();
}

const std::vector<int>& TriggerAreaGrid::Near(const engine::Vec3& position, std::int64_t frame) {
  const auto& registry = TriggerArea::Set();
  // The version is compared on each call, but the walk over the boxes runs at most once for a
  // frame number, so all invokers of a frame share it.
  if (registry.Version() != indexedVersion_ || (frame != checkedFrame_ && Moved())) Place();
  checkedFrame_ = frame;
  const std::vector<int>* cell = CellAt(position.x, position.z);
  return cell != nullptr ? *cell : none_;
}

bool TriggerAreaGrid::Moved() const {
  return std::any_of(placed_.begin(), placed_.end(), [](const Placed& p) {
    const engine::BoxCollider* box = p.box.Get();
    return box != nullptr &&
           engine::BoxStamp::Of(box->OwnerTf(), box->center, box->size) != p.stamp;
  });
}

void TriggerAreaGrid::Place() {
  const auto& registry = TriggerArea::Set();
  indexed_.assign(registry.List().begin(), registry.List().end());
  indexedVersion_ = registry.Version();
  placed_.clear();
  // The extremes start inverted so that the first box sets both corners; with no box they stay
  // inverted, which the test after the loop detects.
  engine::Vec2 low(std::numeric_limits<float>::max());
  engine::Vec2 high(std::numeric_limits<float>::lowest());
  for (const engine::Handle<TriggerArea>& handle : indexed_) {
    TriggerArea* area = handle.Get();
    engine::BoxCollider* box = area != nullptr ? area->Hitbox() : nullptr;
    Placed placed;
    if (box != nullptr) {
      const engine::Bounds bounds = box->WorldBounds();
      placed = {engine::Handle<engine::BoxCollider>(box),
                engine::BoxStamp::Of(box->OwnerTf(), box->center, box->size)};
      low = glm::min(low, engine::Vec2(bounds.Min().x, bounds.Min().z));
      high = glm::max(high, engine::Vec2(bounds.Max().x, bounds.Max().z));
    }
    // Added even without a box, so that placed_[i] stays the area at index i of the registry.
    placed_.push_back(placed);
  }
  for (auto& cell : cells_) cell.clear();
  columns_ = 0;
  rows_ = 0;
  if (low.x > high.x) return;  // no area has a box
  const engine::Vec2 span = high - low;
  // Cells grow when the areas spread wide: a span of 200 by 50 gives max(2, 3.125, 0.78) = 3.125,
  // hence 64 columns and 16 rows.
  cell_ = std::max({kCellSize, span.x / kMaxCells, span.y / kMaxCells});
  origin_ = low;
  columns_ = std::max(1, static_cast<int>(std::ceil(span.x / cell_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(span.y / cell_)));
  if (cells_.size() < static_cast<std::size_t>(columns_ * rows_)) {
    cells_.resize(static_cast<std::size_t>(columns_ * rows_));
  }
  const auto column = [&](float x) {
    // A box ending on the far edge would fall one past the end: with 5 columns of width 2, an
    // offset of 10 gives 5 and is clamped to 4.
    return std::clamp(static_cast<int>(std::floor((x - origin_.x) / cell_)), 0, columns_ - 1);
  };
  const auto row = [&](float z) {
    return std::clamp(static_cast<int>(std::floor((z - origin_.y) / cell_)), 0, rows_ - 1);
  };
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const engine::BoxCollider* box = placed_[i].box.Get();
    if (box == nullptr) continue;
    const engine::Bounds bounds = box->WorldBounds();
    // A box goes into each cell it touches: offsets 1.5 to 4.5 with width 2 fill columns 0, 1 and
    // 2.
    for (int r = row(bounds.Min().z); r <= row(bounds.Max().z); ++r) {
      for (int c = column(bounds.Min().x); c <= column(bounds.Max().x); ++c) {
        cells_[static_cast<std::size_t>(r * columns_ + c)].push_back(static_cast<int>(i));
      }
    }
  }
}

std::vector<int>* TriggerAreaGrid::CellAt(float x, float z) {
  if (columns_ == 0) return nullptr;
  // A NaN coordinate fails the negated range test below, so it yields null and never reaches the
  // integer cast.
  const float fx = (x - origin_.x) / cell_;
  const float fz = (z - origin_.y) / cell_;
  // A point on the far edge of the last cell still belongs to it.
  if (!(fx >= 0.0f && fz >= 0.0f && fx <= static_cast<float>(columns_) &&
        fz <= static_cast<float>(rows_))) {
    return nullptr;
  }
  const int c = std::min(static_cast<int>(fx), columns_ - 1);
  const int r = std::min(static_cast<int>(fz), rows_ - 1);
  return &cells_[static_cast<std::size_t>(r * columns_ + c)];
}

}  // namespace modules::triggers
