/*
 * Tells the type registry which names the module's records, assets and components go by and which
 * of their members are fields. RegisterTypes runs RegisterMenus first, then registers the nodes,
 * pads, bindings and tables itself; the pads go through RegisterPad, which adds the shared fields
 * before the caller chains its own. Nothing is kept here, as all results go into the registry
 * passed in. The registered names are string literals separate from the member pointers, so
 * renaming a C++ member leaves its registered name as it was.
 */
#include "modules/progression/progression_types.h"
#include "engine/content/field_checks.h"

#include <string>
#include <utility>

#include "core/mvvm/a_binding.h"
#include "engine/content/type_registry.h"
#include "modules/progression/a_upgrade_pad.h"
#include "modules/progression/bind_node_upgrader.h"
#include "modules/progression/bind_progression_window_feedback.h"
#include "modules/progression/data_progression_card.h"
#include "modules/progression/model_level_progression_tab.h"
#include "modules/progression/model_locked_trigger.h"
#include "modules/progression/model_progression_window.h"
#include "modules/progression/model_ui_level_progression.h"
#include "modules/progression/model_upgrade_trigger.h"
#include "modules/progression/model_upgrade_trigger_partial.h"
#include "modules/progression/model_upgrade_trigger_rewarded.h"
#include "modules/progression/nodes/node_condition.h"
#include "modules/progression/nodes/node_level_info.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/nodes/progression_table_types.h"
#include "modules/progression/progression_card.h"
#include "modules/progression/ui_upgrade_trigger_card.h"
#include "modules/progression/ui_upgrade_window_model.h"
#include "modules/progression/ui_upgrade_window_presenter.h"
#include "modules/progression/unit_trigger_enter_model.h"

namespace modules::progression {

namespace {

// The fields every paying pad shares.
template <class TPad>
engine::TypeBuilder<TPad> RegisterPad(engine::TypeRegistry& registry, std::string name) {
  // The name is taken by value and moved on, so a caller's literal becomes a std::string only
  // once. The pointers below name members of AUpgradePad, so TPad has to derive from it.
  auto builder = registry.Component<TPad>(std::move(name));
  builder.Field("node", &AUpgradePad::node)
      .Field("label", &AUpgradePad::label)
      .Field("icon", &AUpgradePad::icon);
  // Returning the builder lets the caller go on with the pad's own fields:
  // ModelUpgradeTriggerPartial gets node, label and icon here, then payAcceleration at the call.
  return builder;
}

// The progression window, its tabs and cards, and the upgrade window with its pad.
void RegisterMenus(engine::TypeRegistry& registry) {
  // Of the card's fields only node is declared through Required; the others use plain Field.
  registry.Record<DataProgressionCard>("DataProgressionCard")
      .Field("icon", &DataProgressionCard::icon)
      .Field("title", &DataProgressionCard::title)
      .Field("description", &DataProgressionCard::description)
      .Required("node", &DataProgressionCard::node)
      .Field("allowRewarded", &DataProgressionCard::allowRewarded);
  registry.Record<DataProgressionCardGroup>("DataProgressionCardGroup")
      .Field("headerLabel", &DataProgressionCardGroup::headerLabel)
      .Field("headerColor", &DataProgressionCardGroup::headerColor)
      .Field("cards", &DataProgressionCardGroup::cards);
  registry.Asset<DataProgressionCardList>("DataProgressionCardList")
      .Field("titleLabel", &DataProgressionCardList::titleLabel)
      .Field("titleColor", &DataProgressionCardList::titleColor)
      .Field("titleIcon", &DataProgressionCardList::titleIcon)
      .Field("groups", &DataProgressionCardList::groups);
  registry.Component<ModelProgressionWindow>("ModelProgressionWindow")
      .Field("uiLevelProgression", &ModelProgressionWindow::uiLevelProgression);
  registry.Component<ModelUILevelProgression>("ModelUILevelProgression")
      .Field("cardPrefab", &ModelUILevelProgression::cardPrefab)
      .Field("headerPrefab", &ModelUILevelProgression::headerPrefab)
      .Field("listParent", &ModelUILevelProgression::listParent)
      .Field("tabs", &ModelUILevelProgression::tabs)
      .Field("tabsGroup", &ModelUILevelProgression::tabsGroup)
      .Field("tabPrefab", &ModelUILevelProgression::tabPrefab);
  registry.Component<ModelLevelProgressionTab>("ModelLevelProgressionTab");
  registry.Component<ProgressionHeader>("ProgressionHeader");
  registry.Component<ProgressionCard>("ProgressionCard");
  // The two delays are the only fields in this function registered with a value check.
  registry.Component<BindProgressionWindowFeedback>("BindProgressionWindowFeedback")
      .Base<core::mvvm::ABinding>()
      .Field("commandFeedback", &BindProgressionWindowFeedback::commandFeedback)
      .Field("delayBeforeFeedback", &BindProgressionWindowFeedback::delayBeforeFeedback,
             engine::checks::NotNegative<float>())
      .Field("delayAfterFeedback", &BindProgressionWindowFeedback::delayAfterFeedback,
             engine::checks::NotNegative<float>());
  // A card entry holds only what is displayed. The number of levels comes from its position in the
  // list, and the price from the node through OfferFor, so neither is a field here.
  registry.Record<UpgradeWindowCardData>("UpgradeWindowCardData")
      .Field("_icon", &UpgradeWindowCardData::_icon)
      .Field("_title", &UpgradeWindowCardData::_title)
      .Field("_description", &UpgradeWindowCardData::_description);
  // No fields to configure: the node and its cards arrive at run time through SetNode.
  registry.Component<UiUpgradeWindowModel>("UiUpgradeWindowModel");
  // _model may stay empty, as the presenter then looks for the model among its parents. The order
  // of _cards matters: entry 0 sells one level, entry 2 sells three.
  registry.Component<UiUpgradeWindowPresenter>("UiUpgradeWindowPresenter")
      .Field("_model", &UiUpgradeWindowPresenter::_model)
      .Field("_cards", &UiUpgradeWindowPresenter::_cards);
  // Also without fields, because Setup fills the card whenever the window's data changes.
  registry.Component<UiUpgradeTriggerCard>("UiUpgradeTriggerCard");
  // These pads keep their own _node and label members, so they are registered directly and not
  // through RegisterPad.
  registry.Component<UnitTriggerEnterModel>("UnitTriggerEnterModel")
      .Required("_node", &UnitTriggerEnterModel::_node)
      .Field("_upgradeDataList", &UnitTriggerEnterModel::_upgradeDataList)
      .Field("label", &UnitTriggerEnterModel::label);
  // _triggerModel may stay empty; Pad() then resolves a UnitTriggerEnterModel component itself.
  registry.Component<ShowUpgradeWindowOnTriggerEnter>("ShowUpgradeWindowOnTriggerEnter")
      .Field("_triggerModel", &ShowUpgradeWindowOnTriggerEnter::_triggerModel);
}

}  // namespace

// The menus are registered before the nodes even though some of their fields, such as
// UnitTriggerEnterModel::_node, are handles to ProgressionNode, which follows further down.
void RegisterTypes(engine::TypeRegistry& registry) {
  RegisterMenus(registry);
  // A step may have no cost set. The upgrade window's cards and its pad test cost before they read
  // it, and treat such a step as one that can't be paid.
  registry.Record<NodeLevelInfo>("NodeLevelInfo").Field("cost", &NodeLevelInfo::cost);
  registry.Record<NodeCondition>("NodeCondition")
      .Field("node", &NodeCondition::node)
      .Field("range", &NodeCondition::range);
  // Each entry of upgrades is a NodeLevelInfo, and the number of entries is the last level the
  // upgrade window sells: with three entries, a node at level 3 has nothing left to offer.
  registry.Asset<ProgressionNode>("ProgressionNode")
      .Field("parent", &ProgressionNode::parent)
      .Field("parentLevel", &ProgressionNode::parentLevel)
      .Field("initialLevel", &ProgressionNode::initialLevel)
      .Field("upgrades", &ProgressionNode::upgrades)
      .Field("analyticsName", &ProgressionNode::analyticsName)
      .Field("maxLevel", &ProgressionNode::maxLevel, engine::checks::NotNegative<int>())
      .Field("mergedGuids", &ProgressionNode::mergedGuids);
  registry.Component<ProgressionBuilding>("ProgressionBuilding")
      .Field("node", &ProgressionBuilding::node);
  // vibrationStep has no value check here, unlike duration; the rewarded pad below follows the
  // same pattern.
  RegisterPad<ModelUpgradeTrigger>(registry, "ModelUpgradeTrigger")
      .Field("duration", &ModelUpgradeTrigger::duration, engine::checks::NotNegative<float>())
      .Field("vibrationStep", &ModelUpgradeTrigger::vibrationStep);
  RegisterPad<ModelUpgradeTriggerPartial>(registry, "ModelUpgradeTriggerPartial")
      .Field("payAcceleration", &ModelUpgradeTriggerPartial::payAcceleration,
             engine::checks::NotNegative<float>());
  RegisterPad<ModelUpgradeTriggerRewarded>(registry, "ModelUpgradeTriggerRewarded")
      .Field("duration", &ModelUpgradeTriggerRewarded::duration,
             engine::checks::NotNegative<float>())
      .Field("vibrationStep", &ModelUpgradeTriggerRewarded::vibrationStep);
  // Adds no fields of its own; it names ProgressionBuilding, registered above with its node field,
  // as its base.
  registry.Component<ModelLockedTrigger>("ModelLockedTrigger").Base<ProgressionBuilding>();
  registry.Component<BindNodeUpgrader>("BindNodeUpgrader")
      .Base<core::mvvm::ABinding>()
      .Field("conditionLevel", &BindNodeUpgrader::conditionLevel)
      .Field("targetNode", &BindNodeUpgrader::targetNode)
      .Field("targetLevel", &BindNodeUpgrader::targetLevel);
  // One template serves both tables, so each element type is given its own registered name.
  RegisterProgressionTable<int>(registry, "ProgressionTableInt");
  RegisterProgressionTable<float>(registry, "ProgressionTableFloat");
}

}  // namespace modules::progression
