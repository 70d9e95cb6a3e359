/*
 * Tells the content registry which stacking types content can name, which of their fields it can
 * set and which values pass. RegisterTypes is the entry point and runs one helper per group:
 * stacks, batches, production, workers and stations. A registration gives a content name and then
 * chains field names tied to member pointers, with a check where a value has a limit. Required
 * marks the fields that content must give. The strings are what content spells, so changing one
 * breaks content that uses it, while renaming a member in code does not.
 */
#include "modules/stacking/stacking_types.h"

#include "core/mvvm/a_binding.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table_types.h"
#include "modules/stacking/area_hide_stack.h"
#include "modules/stacking/buyer_configuration.h"
#include "modules/stacking/component_stackable_batch_prewarm.h"
#include "modules/stacking/component_stackable_spawner.h"
#include "modules/stacking/merger_cell.h"
#include "modules/stacking/merger_configuration.h"
#include "modules/stacking/model_delivery_car.h"
#include "modules/stacking/model_showcase.h"
#include "modules/stacking/model_stackable_auto_converter.h"
#include "modules/stacking/model_stackable_buyer.h"
#include "modules/stacking/model_stackable_converter.h"
#include "modules/stacking/model_stackable_merger.h"
#include "modules/stacking/model_stackable_recycler.h"
#include "modules/stacking/model_stackable_source.h"
#include "modules/stacking/stackable_converter_entry.h"
#include "modules/stacking/stackable_converter_level.h"
#include "modules/stacking/stackable_source_level.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stack_interactor.h"
#include "modules/stacking/stackables/stackable_definition.h"
#include "modules/stacking/stackables/vector2_int.h"
#include "modules/stacking/worker_types.h"

namespace modules::stacking {

namespace {

void RegisterStacks(engine::TypeRegistry& registry) {
  // A weight of zero passes and uses up no capacity. A negative one would lower a tower's total,
  // and CanTake would then accept more than the capacity allows.
  registry.Asset<StackableDefinition>("StackableDefinition")
      .Field("prefab", &StackableDefinition::prefab)
      .Field("icon", &StackableDefinition::icon)
      .Field("weight", &StackableDefinition::weight, engine::checks::NotNegative<float>());
  // Zero is a legal height, since the tower layout lets an item whose top is at zero follow at
  // once. A negative height would pull the items above it downwards.
  registry.Component<ModelStackable>("ModelStackable")
      .Field("height", &ModelStackable::height, engine::checks::NotNegative<float>());
  // The check on channelCapacity applies to the rows of the table one by one, so each level must
  // allow at least 1 and at most kMaxSlots items. The booster's multiplier has to be above zero,
  // whereas lerpForce and cooldown may be zero.
  registry.Component<ModelStack>("ModelStack")
      .Field("anchor", &ModelStack::anchor)
      .Field("lerpForce", &ModelStack::lerpForce, engine::checks::NotNegative<float>())
      .Field("cooldown", &ModelStack::cooldown, engine::checks::NotNegative<float>())
      .Field("vibrate", &ModelStack::vibrate)
      .Field("channelCapacity", &ModelStack::channelCapacity,
             {progression::EachRow<int>(engine::checks::PositiveUpTo<int>(ModelStack::kMaxSlots))})
      .Field("booster", &ModelStack::booster)
      .Field("boosterMultiplier", &ModelStack::boosterMultiplier,
             engine::checks::Positive<float>());
  // The interactor adds no content fields of its own; what content can set on it comes from the
  // registration of ABinding.
  registry.Component<StackInteractor>("StackInteractor").Base<core::mvvm::ABinding>();
  registry.Component<ModelStackableRecycler>("ModelStackableRecycler")
      .Field("unstackPoint", &ModelStackableRecycler::unstackPoint)
      .Field("recyclable", &ModelStackableRecycler::recyclable);
  registry.Component<AreaHideStack>("AreaHideStack");
}

void RegisterBatches(engine::TypeRegistry& registry) {
  // The record itself puts no limit on x and y. A field that needs one adds it, as the batch's
  // table does below.
  registry.Record<Vector2Int>("Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
  // Capacity is not offered to content, because the batch's owner sets it at run time. The table's
  // check covers x and y separately, so the limit holds for each axis and not for their product.
  // Zero passes, and GridPos then puts every item at the origin.
  registry.Component<ModelStackableBatch>("ModelStackableBatch")
      .Field("definition", &ModelStackableBatch::definition)
      .Field("anchor", &ModelStackableBatch::anchor)
      .Field("size", &ModelStackableBatch::size)
      .Field("table", &ModelStackableBatch::table,
             engine::checks::EachKey<int>(
                 {}, {"x", "y"}, engine::checks::UpTo<int>(engine::checks::kMaxContentCount)))
      .Field("pushPoint", &ModelStackableBatch::pushPoint)
      .Field("popPoint", &ModelStackableBatch::popPoint)
      .Field("vibrateOnPush", &ModelStackableBatch::vibrateOnPush)
      .Field("denyConcurrentUse", &ModelStackableBatch::denyConcurrentUse);
  // The upper limit is 1, so content writes a fraction: 0.5 passes and 50 is refused.
  registry.Component<ComponentStackableBatchPrewarm>("ComponentStackableBatchPrewarm")
      .Field("batch", &ComponentStackableBatchPrewarm::batch)
      .Field("percent", &ComponentStackableBatchPrewarm::percent,
             engine::checks::UpTo<float>(1.0f));
  // The initial amounts form a table, and each row is held to the count limit by itself. Zero
  // passes, for a level that starts with nothing.
  registry.Component<ComponentStackableSpawner>("ComponentStackableSpawner")
      .Field(
          "channelInitialAmount", &ComponentStackableSpawner::channelInitialAmount,
          {progression::EachRow<int>(engine::checks::UpTo<int>(engine::checks::kMaxContentCount))})
      .Field("batch", &ComponentStackableSpawner::batch);
}

// Timings must be given and above zero: a station timed at zero would make an item on
// every frame.
void RegisterProduction(engine::TypeRegistry& registry) {
  using progression::ProgressionBuilding;
  using progression::RegisterProgressionTable;
  registry.Record<StackableSourceLevel>("StackableSourceLevel")
      .Field("maxAmount", &StackableSourceLevel::maxAmount,
             engine::checks::PositiveUpTo<int>(engine::checks::kMaxContentCount))
      .Required("cooldown", &StackableSourceLevel::cooldown, engine::checks::Positive<float>());
  // The multiplier is a float, so 0.5 and 1.5 both pass, but zero does not.
  registry.Record<StackableConverterLevel>("StackableConverterLevel")
      .Required("duration", &StackableConverterLevel::duration, engine::checks::Positive<float>())
      .Field("capacityMultiplier", &StackableConverterLevel::capacityMultiplier,
             engine::checks::PositiveUpTo<float>(engine::checks::kMaxContentCount));
  // This record has no fields, yet it is registered because the operator's progression table below
  // is made of rows of this type.
  registry.Record<StackableConverterOperatorLevel>("StackableConverterOperatorLevel");
  // Each table is one template used with a different row type, so it gets a content name of its
  // own. The row records are registered above, before the tables that hold them.
  RegisterProgressionTable<StackableSourceLevel>(registry, "ProgressionTableStackableSourceLevel");
  RegisterProgressionTable<StackableConverterLevel>(registry,
                                                    "ProgressionTableStackableConverterLevel");
  RegisterProgressionTable<StackableConverterOperatorLevel>(
      registry, "ProgressionTableStackableConverterOperatorLevel");
  // An entry must have room for at least one item, whereas ModelShowcase below accepts a capacity
  // of zero.
  registry.Record<StackableConverterEntry>("StackableConverterEntry")
      .Field("batch", &StackableConverterEntry::batch)
      .Field("requirement", &StackableConverterEntry::requirement)
      .Field("capacity", &StackableConverterEntry::capacity,
             engine::checks::PositiveUpTo<int>(engine::checks::kMaxContentCount));

  // Base brings in what is registered for ProgressionBuilding, so the list holds only what the
  // source adds. Its cooldown and maximum amount are not here: they are set per level in
  // StackableSourceLevel rows.
  registry.Component<ModelStackableSource>("ModelStackableSource")
      .Base<ProgressionBuilding>()
      .Field("channel", &ModelStackableSource::channel)
      .Field("spawnPoint", &ModelStackableSource::spawnPoint)
      .Field("batch", &ModelStackableSource::batch)
      .Field("initialCount", &ModelStackableSource::initialCount,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount));
  registry.Component<ModelStackableConverter>("ModelStackableConverter")
      .Base<ProgressionBuilding>()
      .Field("channel", &ModelStackableConverter::channel)
      .Field("channelOperator", &ModelStackableConverter::channelOperator)
      .Field("conversionPoint", &ModelStackableConverter::conversionPoint)
      .Field("source", &ModelStackableConverter::source)
      .Field("result", &ModelStackableConverter::result)
      .Field("activatorAnimation", &ModelStackableConverter::activatorAnimation);
  // Here the time is one value on the component, unlike the durations in StackableConverterLevel
  // rows. Content must spell the key with its leading underscore.
  registry.Component<ModelStackableAutoConverter>("ModelStackableAutoConverter")
      .Base<ProgressionBuilding>()
      .Field("channel", &ModelStackableAutoConverter::channel)
      .Field("conversionPoint", &ModelStackableAutoConverter::conversionPoint)
      .Field("result", &ModelStackableAutoConverter::result)
      .Field("_conversionTime", &ModelStackableAutoConverter::_conversionTime,
             engine::checks::Positive<float>());
  registry.Component<ModelShowcase>("ModelShowcase")
      .Base<ProgressionBuilding>()
      .Field("batch", &ModelShowcase::batch)
      .Field("capacity", &ModelShowcase::capacity,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount));
}

// The merger, the delivery car and the buyer. Their durations may be zero (a car that
// moves or works in no time) but never negative.
void RegisterStations(engine::TypeRegistry& registry) {
  using progression::ProgressionBuilding;
  // Both ends are required, as a merge needs something to take and something to make.
  registry.Record<MergeFormula>("MergeFormula")
      .Required("source", &MergeFormula::source)
      .Required("result", &MergeFormula::result);
  registry.Asset<MergerConfiguration>("MergerConfiguration")
      .Field("formulas", &MergerConfiguration::formulas);
  registry.Component<MergerCell>("MergerCell");
  registry.Component<ModelStackableMerger>("ModelStackableMerger")
      .Base<ProgressionBuilding>()
      .Field("configuration", &ModelStackableMerger::configuration)
      .Field("pickDistance", &ModelStackableMerger::pickDistance,
             engine::checks::NotNegative<float>())
      .Field("timeout", &ModelStackableMerger::timeout, engine::checks::NotNegative<float>())
      .Field("mergePoint", &ModelStackableMerger::mergePoint);
  registry.Component<ModelDeliveryCar>("ModelDeliveryCar")
      .Base<ProgressionBuilding>()
      .Field("initialDelaySpread", &ModelDeliveryCar::initialDelaySpread,
             engine::checks::NotNegative<float>())
      .Field("source", &ModelDeliveryCar::source)
      .Field("workTime", &ModelDeliveryCar::workTime, engine::checks::NotNegative<float>())
      .Field("outPos", &ModelDeliveryCar::outPos)
      .Field("moveDuration", &ModelDeliveryCar::moveDuration, engine::checks::NotNegative<float>())
      .Field("car", &ModelDeliveryCar::car);
  // A price of zero passes, for goods that change hands for nothing; a negative price is refused.
  // The definition must be given, since a price alone does not say what it is for.
  registry.Record<BuyFormula>("BuyFormula")
      .Required("definition", &BuyFormula::definition)
      .Field("price", &BuyFormula::price, engine::checks::NotNegative<int>());
  registry.Asset<BuyerConfiguration>("BuyerConfiguration")
      .Field("formulas", &BuyerConfiguration::formulas);
  // Unlike the merger and the delivery car, the buyer is registered without the
  // ProgressionBuilding base, so content cannot give it that base's fields.
  registry.Component<ModelStackableBuyer>("ModelStackableBuyer")
      .Field("config", &ModelStackableBuyer::config)
      .Field("appendSource", &ModelStackableBuyer::appendSource);
}

}  // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
  // The record of ModelStack's capacity table (ProgressionTable<int>) belongs to the
  // progression types, which are registered before these.
  RegisterStacks(registry);
  // A new group of types has to be called from this function too, or content that names them will
  // not find them in the registry.
  RegisterBatches(registry);
  RegisterProduction(registry);
  RegisterWorkerTypes(registry);
  RegisterStations(registry);
}

}  // namespace modules::stacking
