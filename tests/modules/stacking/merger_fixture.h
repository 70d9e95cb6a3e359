#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/objects/game_object.h"
#include "modules/stacking/merger_cell.h"
#include "modules/stacking/merger_configuration.h"
#include "modules/stacking/model_stackable_merger.h"
#include "tests/modules/stacking/production_fixture.h"

namespace modules::stacking::testing {

// A merger at the origin with cells along the x axis, its merge point above it and one
// interactor box (x -4..4, z -1..4) in front. Carriers wait far away until moved in.
class MergerWorld : public ProductionWorld {
 public:
  static inline const engine::Vec3 kAway{0.0f, 0.0f, 30.0f};
  // In the area, more than the pick distance from every cell.
  static inline const engine::Vec3 kAtMerger{0.0f, 0.0f, 3.0f};
  static inline const engine::Vec3 kMergePoint{0.0f, 1.0f, 0.0f};

  ModelStackableMerger& MakeMerger(std::vector<MergeFormula> formulas,
                                   const std::vector<engine::Vec3>& cellsAt) {
    config_ = std::make_unique<MergerConfiguration>();
    config_->formulas = std::move(formulas);
    engine::GameObject& object = Build("Merger", engine::kVec3Zero, [&](engine::GameObject& o) {
      merger = &o.AddComponent<ModelStackableMerger>();
      merger->configuration = engine::Handle<MergerConfiguration>(config_.get());
    });
    merger->mergePoint = engine::Handle<engine::GameObject>(&Build(
        "Point", kMergePoint, [](auto&) {}, &object));
    for (const engine::Vec3& at : cellsAt) {
      Build(
          "Cell", at,
          [&](engine::GameObject& o) { cells.push_back(&o.AddComponent<MergerCell>()); }, &object);
    }
    MakeInteractor(object, "ChannelStack", {0.0f, 0.0f, 1.5f}, {8.0f, 3.0f, 5.0f});
    return *merger;
  }

  // A stack far away that holds `items`, bottom first, all landed.
  ModelStack& Carrier(const std::vector<StackableDefinition*>& items, int capacity = 10) {
    ModelStack& stack = MakeStack(capacity, kAway);
    for (StackableDefinition* kind : items) stack.Append(Item(*kind, kAway));
    Settle();
    carriers.push_back(&stack);
    return stack;
  }

  // Where every held item is: cells, the merger's waiting results, the carriers' towers
  // and the flights onto them.
  std::map<const ModelStackable*, int> Census() const {
    std::map<const ModelStackable*, int> places;
    for (const MergerCell* cell : cells) {
      if (const ModelStackable* item = cell->Content()) ++places[item];
    }
    for (const auto& item : merger->Waiting()) ++places[item.Get()];
    for (const ModelStack* stack : carriers) {
      for (const auto& item : stack->Stack()) ++places[item.Get()];
      for (const auto& item : stack->Incoming()) ++places[item.Get()];
    }
    return places;
  }

  // Items of `definition` out of their pool: held, or vanishing.
  int InPlay(const StackableDefinition& definition) {
    return static_cast<int>(LiveItems(definition) - PoolReady(definition));
  }

  const StackableDefinition* CellKind(std::size_t i) const {
    const ModelStackable* item = cells[i]->Content();
    return item != nullptr ? item->Definition().Get() : nullptr;
  }

  ModelStackableMerger* merger = nullptr;
  std::vector<MergerCell*> cells;
  std::vector<ModelStack*> carriers;

 private:
  std::unique_ptr<MergerConfiguration> config_;
};

}  // namespace modules::stacking::testing
