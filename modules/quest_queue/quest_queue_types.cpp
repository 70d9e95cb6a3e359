/*
 * Maps the names used in content to the module's component classes and their members.
 * RegisterTypes is the entry point: it registers the quest bases, the queue and most quest kinds
 * itself, then leaves the comparison quests and the arrow components to two helpers. The strings
 * are the contract with content: a member can be renamed freely, but changing its string breaks
 * content that uses it.
 */
#include "modules/quest_queue/quest_queue_types.h"

#include <string>
#include <utility>

#include "core/mvvm/comparsion_mode.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/progression/model_progression_window.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/quest_queue/a_quest.h"
#include "modules/quest_queue/arrow_anchor.h"
#include "modules/quest_queue/quest_arrow_line.h"
#include "modules/quest_queue/quest_comparisons.h"
#include "modules/quest_queue/quest_conditional_object.h"
#include "modules/quest_queue/quest_counts.h"
#include "modules/quest_queue/quest_delay.h"
#include "modules/quest_queue/quest_model_bool.h"
#include "modules/quest_queue/quest_nodes.h"
#include "modules/quest_queue/quest_trigger_visit.h"
#include "modules/quest_queue/quest_upgrade_ui.h"
#include "modules/quest_queue/service_quest_arrow_line.h"
#include "modules/quest_queue/service_quest_arrow_mesh.h"
#include "modules/quest_queue/service_quest_queue.h"
#include "modules/stacking/model_stackable_merger.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::quest_queue {

namespace {

// Declares AQuest as the base, so a quest kind lists only its own fields here, and returns the
// builder for the caller to chain them on.
template <class TQuest>
engine::TypeBuilder<TQuest> RegisterQuest(engine::TypeRegistry& registry, std::string name) {
  auto builder = registry.Component<TQuest>(std::move(name));
  builder.template Base<AQuest>();
  return builder;
}

// As RegisterQuest, but with AQuestCount as the base; a kind that overrides Current() and Target()
// belongs here.
template <class TQuest>
engine::TypeBuilder<TQuest> RegisterCountQuest(engine::TypeRegistry& registry, std::string name) {
  auto builder = registry.Component<TQuest>(std::move(name));
  builder.template Base<AQuestCount>();
  return builder;
}

// The mode is an enumeration: content naming anything but its three values is refused
// when it is loaded, before it could fail every frame.
void RegisterComparisons(engine::TypeRegistry& registry) {
  using core::mvvm::ComparsionMode;
  // The enumeration belongs to core, so it may already be registered by the time this runs; the
  // lookup keeps it from being added twice.
  if (registry.FindEnum(typeid(ComparsionMode)) == nullptr) {
    registry.Enum<ComparsionMode>("ComparsionMode")
        .Value("Exact", ComparsionMode::Exact)
        .Value("Min", ComparsionMode::Min)
        .Value("Max", ComparsionMode::Max);
  }
  // Left at their defaults, Exact and 0, `mode` and `count` make the quest wait for an empty pile.
  RegisterQuest<QuestLootableBatch>(registry, "QuestLootableBatch")
      .Required("batch", &QuestLootableBatch::batch)
      .Field("mode", &QuestLootableBatch::mode)
      .Field("count", &QuestLootableBatch::count)
      .Field("invert", &QuestLootableBatch::invert);
  // This kind has no `invert` member, unlike the other three comparisons.
  RegisterQuest<QuestMergerCondition>(registry, "QuestMergerCondition")
      .Required("merger", &QuestMergerCondition::merger)
      .Required("requiredDefinition", &QuestMergerCondition::requiredDefinition)
      .Field("mode", &QuestMergerCondition::mode)
      .Field("amount", &QuestMergerCondition::amount);
  RegisterQuest<QuestStackComparsion>(registry, "QuestStackComparsion")
      .Required("stack", &QuestStackComparsion::stack)
      .Field("mode", &QuestStackComparsion::mode)
      .Field("count", &QuestStackComparsion::count)
      .Field("invert", &QuestStackComparsion::invert);
  RegisterQuest<QuestStackableBatch>(registry, "QuestStackableBatch")
      .Required("batch", &QuestStackableBatch::batch)
      .Field("mode", &QuestStackableBatch::mode)
      .Field("count", &QuestStackableBatch::count)
      .Field("invert", &QuestStackableBatch::invert);
}

// Covers both arrow styles, which share the anchor; a scene's choice of service component decides
// the style.
void RegisterArrows(engine::TypeRegistry& registry) {
  registry.Component<ArrowAnchor>("ArrowAnchor");
  // `body` and `head` may be left out, since SetPoints skips a missing child. `width` becomes the
  // body's x scale, so zero is refused along with negative values.
  registry.Component<QuestArrowLine>("QuestArrowLine")
      .Field("body", &QuestArrowLine::body)
      .Field("head", &QuestArrowLine::head)
      .Field("width", &QuestArrowLine::width, engine::checks::Positive<float>());
  registry.Component<QuestArrowPointer>("QuestArrowPointer");
  // The prefab is required because every line is spawned from the pool kept for it. `vOffset` has
  // no check: it is a world height and may be negative.
  registry.Component<ServiceQuestArrowLine>("ServiceQuestArrowLine")
      .Required("arrowPrefab", &ServiceQuestArrowLine::arrowPrefab)
      .Field("vOffset", &ServiceQuestArrowLine::vOffset);
  // Only `lerpForce` and `pointerDistance` are held to zero or more; the speed, offsets and pulse
  // values may take either sign.
  registry.Component<ServiceQuestArrowMesh>("ServiceQuestArrowMesh")
      .Required("arrowPrefab", &ServiceQuestArrowMesh::arrowPrefab)
      .Field("lerpForce", &ServiceQuestArrowMesh::lerpForce, engine::checks::NotNegative<float>())
      .Field("turnSpeed", &ServiceQuestArrowMesh::turnSpeed)
      .Field("verticalTurningOffset", &ServiceQuestArrowMesh::verticalTurningOffset)
      .Field("verticalPointerOffset", &ServiceQuestArrowMesh::verticalPointerOffset)
      .Field("pointerDistance", &ServiceQuestArrowMesh::pointerDistance,
             engine::checks::NotNegative<float>())
      .Field("pulseFrequency", &ServiceQuestArrowMesh::pulseFrequency)
      .Field("pulseAmplitude", &ServiceQuestArrowMesh::pulseAmplitude);
}

}  // namespace

// The two quest bases are registered ahead of the kinds that name them.
void RegisterTypes(engine::TypeRegistry& registry) {
  // These fields are common to all quest kinds, so a new field here reaches every one of them
  // through the base.
  registry.Component<AQuest>("AQuest")
      .Field("arrowTargets", &AQuest::arrowTargets)
      .Field("focusCameraAtStart", &AQuest::focusCameraAtStart)
      .Field("analyticsStep", &AQuest::analyticsStep);
  // Adds no fields of its own; it links count quests to AQuest, which they reach in two steps.
  registry.Component<AQuestCount>("AQuestCount").Base<AQuest>();
  registry.Component<ServiceQuestQueue>("ServiceQuestQueue")
      .Required("step", &ServiceQuestQueue::step)
      .Field("sceneNumber", &ServiceQuestQueue::sceneNumber);
  // Required because the default 0 would remove the object as soon as the step is 0 or more.
  registry.Component<QuestConditionalObject>("QuestConditionalObject")
      .Required("destroyStep", &QuestConditionalObject::destroyStep);
  // A delay of 0 is allowed; a negative one is refused.
  RegisterQuest<QuestDelay>(registry, "QuestDelay")
      .Required("delaySeconds", &QuestDelay::delaySeconds, engine::checks::NotNegative<float>());
  RegisterCountQuest<QuestLootAmount>(registry, "QuestLootAmount")
      .Required("definition", &QuestLootAmount::type)
      .Required("requiredAmount", &QuestLootAmount::requiredAmount);
  RegisterQuest<QuestModelBool>(registry, "QuestModelBool")
      .Field("viewModel", &QuestModelBool::viewModel)
      .Required("property", &QuestModelBool::property)
      .Field("invert", &QuestModelBool::invert);
  // Without `nodeLevelReq` the quest asks for level 1, the member's default.
  RegisterQuest<QuestNodeLevel>(registry, "QuestNodeLevel")
      .Required("node", &QuestNodeLevel::node)
      .Field("nodeLevelReq", &QuestNodeLevel::nodeLevelReq);
  RegisterCountQuest<QuestNodeLevelCount>(registry, "QuestNodeLevelCount")
      .Required("node", &QuestNodeLevelCount::node)
      .Field("nodeLevelReq", &QuestNodeLevelCount::nodeLevelReq);
  // `window` is optional because Window() falls back to the registered one, while Done() cannot
  // succeed without `node`.
  RegisterQuest<QuestUpgradeUI>(registry, "QuestUpgradeUI")
      .Field("window", &QuestUpgradeUI::window)
      .Field("tabIndex", &QuestUpgradeUI::tabIndex, engine::checks::NotNegative<int>())
      .Required("node", &QuestUpgradeUI::node)
      .Field("targetLevel", &QuestUpgradeUI::targetLevel);
  RegisterQuest<QuestNodeUpgrader>(registry, "QuestNodeUpgrader")
      .Required("node", &QuestNodeUpgrader::node);
  // `count` is required here, as its default 0 would ask for no items at all.
  RegisterCountQuest<QuestStackCount>(registry, "QuestStackCount")
      .Required("stack", &QuestStackCount::stack)
      .Required("count", &QuestStackCount::count)
      .Required("definition", &QuestStackCount::definition);
  // The area is not a field: Done() looks for a box collider on the quest's own object.
  RegisterQuest<QuestTriggerVisit>(registry, "QuestTriggerVisit")
      .Required("visitor", &QuestTriggerVisit::visitor);
  RegisterComparisons(registry);
  RegisterArrows(registry);
}

}  // namespace modules::quest_queue
