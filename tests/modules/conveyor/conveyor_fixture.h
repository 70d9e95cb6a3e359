/*
 * Builds small conveyor setups in code and runs them on a clock that moves only when a test asks
 * for frames. A test defines goods, makes piles, belts and upgraders from them, joins these with
 * Branch and hands the branches to MakeConveyor through its configure callback. Build underlies
 * the pieces placed in the world: it fills in their fields while the object is inactive, so that
 * they start up fully wired. The world owns the placed objects, while this class owns the
 * templates, definitions and nodes they point to and must keep these longer than the world.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/pooling/prefab_pool.h"
#include "engine/math/spline_container.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/world/world.h"
#include "modules/conveyor/model_conveyor.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/conveyor/stackable_upgrader.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::conveyor::testing {

// A code-built world on the virtual clock with tweens, and builders for the pieces of a
// conveyor: kinds of raw goods and products (each with a template, hence a pool, of its
// own), nodes, piles, belts and upgraders.
class ConveyorWorld {
 public:
  // The fixed step passed to the world, so that results do not depend on how fast the test runs.
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit ConveyorWorld(engine::Prefs& prefs) : prefs_(prefs) {
    engine::WorldOptions options;
    options.prefs = &prefs;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
  }
  // Left to themselves, members would be destroyed in reverse order of declaration: nodes,
  // definitions and templates first, then the world whose objects hold handles to them. Ending the
  // world by hand turns that round. The tween runner goes before it because it was built on that
  // world.
  ~ConveyorWorld() {
    tweens.reset();
    world.reset();
  }
  ConveyorWorld(const ConveyorWorld&) = delete;
  ConveyorWorld& operator=(const ConveyorWorld&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Adding a half rounds to the nearest whole frame. Without it a quotient that lands a hair under
  // 60 would be cut to 59 frames for one second.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  stacking::StackableDefinition& DefineRaw(const std::string& name) {
    // The name is captured by value because the template keeps this builder and runs it long after
    // the call has returned.
    return Define(name, [name](engine::World& w) {
      auto root = std::make_unique<engine::GameObject>(w, name);
      root->AddComponent<stacking::ModelStackable>();
      return root;
    });
  }

  // The four costs go to cost1 to cost4 in order; the Bake1 stage earns the first and Bake2 the
  // second. With {10, 20, 0, 0} a product that has both is worth 30.
  stacking::StackableDefinition& DefineProduct(const std::string& name,
                                               const std::array<int, 4>& costs) {
    return Define(name, [name, costs](engine::World& w) {
      auto root = std::make_unique<engine::GameObject>(w, name);
      auto& product = root->AddComponent<ModelStackableUpgradeable>();
      product.cost1 = costs[0];
      product.cost2 = costs[1];
      product.cost3 = costs[2];
      product.cost4 = costs[3];
      return root;
    });
  }

  // A node loaded from the world's preferences and raised to `level`.
  progression::ProgressionNode& Node(const std::string& guid, int level) {
    auto node = std::make_unique<progression::ProgressionNode>();
    node->SetGuid(guid);
    node->analyticsName = guid;
    node->Load(prefs_);
    // SetLevel is skipped when the loaded level already matches, so that no needless level change
    // is made.
    if (level != node->Level().Value()) node->SetLevel(level, false);
    nodes_.push_back(std::move(node));
    return *nodes_.back();
  }

  // Pools are looked up by prefab, so this counts the idle instances of one kind of goods only. A
  // rise shows that an item was handed back rather than destroyed.
  std::size_t PoolReady(const stacking::StackableDefinition& definition) {
    return core::pooling::PrefabPool<stacking::ModelStackable>::Instance(definition.prefab)
        .ReadyCount();
  }

  // An object configured before its components are created.
  template <class Configure>
  engine::GameObject& Build(const std::string& name, const engine::Vec3& position,
                            Configure configure) {
    engine::GameObject& object = world->CreateObject(name);
    // Switching the object off before anything is added holds back the start of its components
    // until SetActive(true). Fields set in configure are therefore in place when they start; set
    // after that, they could come too late to be read.
    object.SetActive(false);
    object.Tf().SetLocalPosition(position);
    configure(object);
    object.SetActive(true);
    return object;
  }

  stacking::ModelStackableBatch& MakeBatch(stacking::StackableDefinition& definition,
                                           const engine::Vec3& position) {
    stacking::ModelStackableBatch* batch = nullptr;
    // Build runs the callback before it returns, so capturing the local pointer by reference is
    // sound and the pointer is set when it is dereferenced below.
    Build("Pile", position, [&](engine::GameObject& o) {
      batch = &o.AddComponent<stacking::ModelStackableBatch>();
      batch->definition = engine::Handle<stacking::StackableDefinition>(&definition);
    });
    return *batch;
  }

  // A straight belt through `knots` (world points).
  engine::SplineContainer& MakePath(std::vector<engine::Vec3> knots) {
    engine::SplineContainer* path = nullptr;
    // The object stands at the origin, so the knots mean the same in its own space as in the
    // world.
    Build("Belt", engine::kVec3Zero, [&](engine::GameObject& o) {
      path = &o.AddComponent<engine::SplineContainer>();
      path->knots = std::move(knots);
      path->kind = engine::SplineKind::kLinear;
    });
    return *path;
  }

  // The hitbox is centred on the object's position: centre x 5 with size 6 covers x from 2 to 8.
  StackableUpgrader& MakeUpgrader(progression::ProgressionNode* node, StackableUpgradeType type,
                                  const engine::Vec3& boxCenter, const engine::Vec3& boxSize) {
    StackableUpgrader* upgrader = nullptr;
    Build("Upgrader", boxCenter, [&](engine::GameObject& o) {
      // The collider has to be added before the hitbox handle is filled, because that handle is
      // found with GetComponent.
      o.AddComponent<engine::BoxCollider>().size = boxSize;
      upgrader = &o.AddComponent<StackableUpgrader>();
      upgrader->node = engine::Handle<progression::ProgressionNode>(node);
      upgrader->upgradeType = type;
      upgrader->hitbox = engine::Handle<engine::BoxCollider>(o.GetComponent<engine::BoxCollider>());
    });
    return *upgrader;
  }

  // Leaves costLabel and unlockNode unset; a test that needs them sets them on the branch inside
  // its configure callback. Without upgraders the branch adds nothing to a product's cost.
  static ConveyorBranch Branch(engine::SplineContainer& path, stacking::ModelStackableBatch& result,
                               std::vector<StackableUpgrader*> upgraders = {}) {
    ConveyorBranch branch;
    branch.path = engine::Handle<engine::SplineContainer>(&path);
    branch.resultBatch = engine::Handle<stacking::ModelStackableBatch>(&result);
    for (StackableUpgrader* upgrader : upgraders) {
      branch.upgraders.emplace_back(upgrader);
    }
    return branch;
  }

  // A built conveyor (its own node at level 1) with a belt speed of `unitsPerSecond`,
  // pile capacity `capacity`, fed from `src`.
  template <class Configure>
  ModelConveyor& MakeConveyor(stacking::ModelStackableBatch& src, float unitsPerSecond,
                              int capacity, Configure configure) {
    // The count of nodes made so far keeps the guid distinct between conveyors: with two nodes
    // already there it is "conveyor-2". Nodes are never removed, so the number does not come back.
    progression::ProgressionNode& building = Node("conveyor-" + std::to_string(nodes_.size()), 1);
    ModelConveyor* conveyor = nullptr;
    Build("Conveyor", engine::kVec3Zero, [&](engine::GameObject& o) {
      conveyor = &o.AddComponent<ModelConveyor>();
      conveyor->node = engine::Handle<progression::ProgressionNode>(&building);
      conveyor->src = engine::Handle<stacking::ModelStackableBatch>(&src);
      conveyor->speed.levels = {unitsPerSecond};
      conveyor->capacity.levels = {capacity};
      // Runs after the defaults, so a test may replace the speed and capacity levels or give them
      // nodes, and still before activation, when the conveyor reads them.
      configure(*conveyor);
    });
    return *conveyor;
  }

  // `count` raw items lying in `pile` (its capacity is the conveyor's business).
  void Fill(stacking::ModelStackableBatch& pile, int count) {
    for (int i = 0; i < count; ++i) pile.Spawn(pile.AnchorTf());
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;

 private:
  // The definition points at the template, and piles point at the definition. Both are kept behind
  // unique_ptr, so their addresses hold when the vectors grow and the returned reference stays
  // good for the life of this object.
  template <class Builder>
  stacking::StackableDefinition& Define(const std::string& name, Builder builder) {
    auto prefab = std::make_unique<engine::FunctionTemplate>(name, std::move(builder));
    auto definition = std::make_unique<stacking::StackableDefinition>();
    definition->SetName(name);
    definition->SetGuid(name + "-guid");
    definition->prefab = engine::Handle<engine::Template>(prefab.get());
    templates_.push_back(std::move(prefab));
    definitions_.push_back(std::move(definition));
    return *definitions_.back();
  }

  engine::Prefs& prefs_;
  // The world is gone before these: the destructor ends it first.
  std::vector<std::unique_ptr<engine::FunctionTemplate>> templates_;
  std::vector<std::unique_ptr<stacking::StackableDefinition>> definitions_;
  // Each node has its own allocation, so references from Node() survive later additions. The size
  // of this vector also supplies the number in a conveyor's guid.
  std::vector<std::unique_ptr<progression::ProgressionNode>> nodes_;
};

}  // namespace modules::conveyor::testing
