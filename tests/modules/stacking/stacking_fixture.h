/*
 * Builds small stacking scenes directly in code and drives them frame by frame. Define creates a
 * kind of goods and the template its items come from; Item spawns from that definition, and
 * PoolReady finds the pool through the same template handle. MakeStack, MakeBatch and
 * MakeInteractor go through Build, which keeps the new object inactive until its fields are set.
 * Frames and Settle then advance the world in fixed steps, so a test builds first and steps
 * afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/pooling/prefab_pool.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stack_interactor.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking::testing {

// A world on the virtual clock with tweens, kinds of goods (each with a template of its
// own, so every kind has its own pool), and builders for stacks, piles and their areas.
class StackingWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  StackingWorld() {
    engine::WorldOptions options;
    // The world keeps working with this member's address. prefs is declared before world, so it is
    // constructed earlier and destroyed later.
    options.prefs = &prefs;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
  }
  ~StackingWorld() {
    // The runner was built on a reference to the world, so it goes first. Resetting both here also
    // ends them before definitions_ and templates_, which as later members would otherwise be
    // destroyed while the world still stood.
    tweens.reset();
    world.reset();
  }
  StackingWorld(const StackingWorld&) = delete;
  StackingWorld& operator=(const StackingWorld&) = delete;

  void Frames(int count) {
    // The step is fixed, so frames convert to time: 60 are one second, and the 30 of Settle are
    // half a second.
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Long enough for every flight to end.
  void Settle() { Frames(30); }

  // The returned reference stays valid when further kinds are defined, because the vector holds
  // pointers and its growth does not move the definitions themselves.
  StackableDefinition& Define(const std::string& name, float weight, float height = 0.5f) {
    // The lambda copies name and height because it runs when an item is made, after the arguments
    // of this call are gone.
    auto prefab =
        std::make_unique<engine::FunctionTemplate>(name, [name, height](engine::World& w) {
          auto root = std::make_unique<engine::GameObject>(w, name);
          root->AddComponent<ModelStackable>().height = height;
          return root;
        });
    auto definition = std::make_unique<StackableDefinition>();
    definition->SetName(name);
    // The handle is taken before the template moves into templates_. Moving the unique_ptr leaves
    // the template at its address, so the handle still points to it.
    definition->prefab = engine::Handle<engine::Template>(prefab.get());
    definition->weight = weight;
    templates_.push_back(std::move(prefab));
    definitions_.push_back(std::move(definition));
    return *definitions_.back();
  }

  std::size_t PoolReady(const StackableDefinition& definition) {
    // The pool is chosen by the template alone; name and weight play no part.
    return core::pooling::PrefabPool<ModelStackable>::Instance(definition.prefab).ReadyCount();
  }

  // An object configured before its components are created.
  template <class Configure>
  engine::GameObject& Build(const std::string& name, const engine::Vec3& position,
                            Configure configure, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world->CreateObject(name, parent);
    // configure runs while the object is inactive, so the fields it sets are in place when
    // SetActive(true) follows.
    object.SetActive(false);
    // The position is relative to the parent when one is given.
    object.Tf().SetLocalPosition(position);
    configure(object);
    object.SetActive(true);
    return object;
  }

  ModelStack& MakeStack(int capacity, const engine::Vec3& position = engine::kVec3Zero) {
    // Build calls the lambda before it returns, so the pointer is set by the time it is
    // dereferenced below.
    ModelStack* stack = nullptr;
    Build("Carrier", position, [&](engine::GameObject& o) {
      stack = &o.AddComponent<ModelStack>();
      stack->channelCapacity.levels = {capacity};
    });
    return *stack;
  }

  ModelStackableBatch& MakeBatch(StackableDefinition* definition, int capacity,
                                 const engine::Vec3& position = engine::kVec3Zero) {
    ModelStackableBatch* batch = nullptr;
    Build("Pile", position, [&](engine::GameObject& o) {
      batch = &o.AddComponent<ModelStackableBatch>();
      // With a null definition the batch keeps its own default, which allows a pile with no kind
      // assigned.
      if (definition != nullptr)
        batch->definition = engine::Handle<StackableDefinition>(definition);
    });
    // Written once the object is active, so this value replaces whatever activation left in
    // Capacity.
    batch->Capacity.SetValue(capacity);
    return *batch;
  }

  // A box area under `owner` that feeds the command `property` of its view model.
  StackInteractor& MakeInteractor(engine::GameObject& owner, const std::string& property,
                                  const engine::Vec3& localCenter,
                                  const engine::Vec3& size = engine::kVec3One) {
    StackInteractor* interactor = nullptr;
    Build(
        property + "Area", localCenter,
        [&](engine::GameObject& o) {
          // The collider comes first, so it is already on the object when the interactor is added.
          o.AddComponent<engine::BoxCollider>().size = size;
          interactor = &o.AddComponent<StackInteractor>();
          interactor->property = property;
        },
        &owner);
    return *interactor;
  }

  // A fresh item of `definition`, lying at `position`.
  ModelStackable& Item(StackableDefinition& definition,
                       const engine::Vec3& position = engine::kVec3Zero) {
    ModelStackable* item = definition.Spawn(*world);
    // World space, and set after Spawn, so it overrides the position the item came with.
    item->Tf().SetPosition(position);
    return *item;
  }

  engine::MemoryPrefs prefs;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;

 private:
  std::vector<std::unique_ptr<engine::FunctionTemplate>> templates_;
  std::vector<std::unique_ptr<StackableDefinition>> definitions_;
};

}  // namespace modules::stacking::testing
