/*
 * Extends the stacking world with what production tests need: progression nodes at a chosen level,
 * sources that fill a pile, converters with a work area, and an actor to operate them. A test
 * makes its nodes and piles first and passes them to a source or converter, which refers to them
 * by handle; then it runs frames and reads the piles. The nodes belong to this world object, while
 * components belong to the game objects they are added to. Actor and converter are linked by the
 * name of an animation flag.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/physics/box_collider.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/model_stackable_auto_converter.h"
#include "modules/stacking/model_stackable_converter.h"
#include "modules/stacking/model_stackable_source.h"
#include "modules/triggers/trigger_area.h"
#include "modules/triggers/trigger_invoker.h"
#include "tests/modules/stacking/stacking_fixture.h"

namespace modules::stacking::testing {

// An actor's view model with the flag a converter's working animation sets.
class ModelCook : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> IsCooking{false};

  static const core::mvvm::PropertyTable& Table() {
    // Built once, on first use, by extending the base class's table, and then shared by all
    // instances.
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("IsCooking", &ModelCook::IsCooking);
    return table;
  }
  // Overridden so that a lookup through the base class also finds IsCooking.
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

// The stacking world with nodes, stations and an actor that operates floor areas.
class ProductionWorld : public StackingWorld {
 public:
  // A loaded node at `level`.
  progression::ProgressionNode& Node(const std::string& guid, int level) {
    auto node = std::make_unique<progression::ProgressionNode>();
    node->SetGuid(guid);
    node->SetName(guid);
    node->analyticsName = guid;
    // The level has to be in the preferences before Load, which takes the node's level from there.
    prefs.SetInt(node->PrefKey(), level);
    node->Load(prefs);
    nodes_.push_back(std::move(node));
    return *nodes_.back();
  }

  ModelStackableSource& MakeSource(ModelStackableBatch& pile,
                                   progression::ProgressionNode* building,
                                   progression::ProgressionNode& upgrade,
                                   std::vector<StackableSourceLevel> rows, int initialCount = 0) {
    // Filled in by the callback, which Build has to run before it returns, because the last line
    // dereferences this pointer.
    ModelStackableSource* source = nullptr;
    Build("Source", pile.Tf().Position(), [&](engine::GameObject& o) {
      source = &o.AddComponent<ModelStackableSource>();
      // A null building leaves the handle at its default, for a source that is not tied to a
      // building.
      if (building != nullptr)
        source->node = engine::Handle<progression::ProgressionNode>(building);
      source->channel.node = engine::Handle<progression::ProgressionNode>(&upgrade);
      // The rows are moved out of the parameter, so the callback can do this properly just once.
      source->channel.levels = std::move(rows);
      source->batch = engine::Handle<ModelStackableBatch>(&pile);
      source->initialCount = initialCount;
    });
    return *source;
  }

  // A converter at `position` whose work area is a 2 x 2 x 2 box around it.
  ModelStackableConverter& MakeConverter(const engine::Vec3& position,
                                         std::vector<StackableConverterEntry> inputs,
                                         ModelStackableBatch& output,
                                         progression::ProgressionNode& upgrade,
                                         std::vector<StackableConverterLevel> rows,
                                         progression::ProgressionNode* hired) {
    ModelStackableConverter* converter = nullptr;
    engine::GameObject& object = Build("Converter", position, [&](engine::GameObject& o) {
      converter = &o.AddComponent<ModelStackableConverter>();
      converter->channel.node = engine::Handle<progression::ProgressionNode>(&upgrade);
      converter->channel.levels = std::move(rows);
      // Without a hired node the operator channel stays unset, and an actor has to do the work.
      if (hired != nullptr)
        converter->channelOperator.node = engine::Handle<progression::ProgressionNode>(hired);
      converter->source = std::move(inputs);
      converter->result = engine::Handle<ModelStackableBatch>(&output);
      // Has to match the name under which ModelCook registers its flag, as the two are joined by
      // this string alone.
      converter->activatorAnimation = "IsCooking";
    });
    Build(
        "WorkArea", engine::kVec3Zero,
        [&](engine::GameObject& o) {
          // The area is a child placed at zero offset, so the box reaches one unit from the
          // converter to either side on each axis.
          o.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f);
          // The channel is named by a string, so the compiler does not notice when the member is
          // renamed.
          o.AddComponent<triggers::TriggerArea>().property = "ChannelHitbox";
        },
        &object);
    return *converter;
  }

  // An actor that operates areas, standing at `position`.
  ModelCook& MakeCook(const engine::Vec3& position, engine::GameObject* parent = nullptr) {
    ModelCook* cook = nullptr;
    Build(
        "Cook", position,
        [&](engine::GameObject& o) {
          cook = &o.AddComponent<ModelCook>();
          o.AddComponent<triggers::TriggerInvoker>();
        },
        parent);
    return *cook;
  }

  // Every item of `definition` that exists, wherever it is (piles, stacks, flights, pool).
  std::size_t LiveItems(const StackableDefinition& definition) const {
    std::size_t count = 0;
    for (engine::GameObject* root : world->Roots()) {
      std::vector<ModelStackable*> items;
      // The true brings in inactive objects, without which pooled items would be missing from the
      // count.
      root->GetComponentsInChildren<ModelStackable>(items, true);
      for (const ModelStackable* item : items) {
        // Compares addresses, so two definitions with the same contents are counted as different
        // kinds.
        if (item->Definition().Get() == &definition) ++count;
      }
    }
    return count;
  }

  // Runs the frame loop for `seconds` of game time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

 private:
  // Held by pointer, so a node keeps its address when the vector grows and the references and
  // handles given out earlier stay valid.
  std::vector<std::unique_ptr<progression::ProgressionNode>> nodes_;
};

}  // namespace modules::stacking::testing
