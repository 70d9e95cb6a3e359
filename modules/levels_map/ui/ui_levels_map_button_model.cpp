/*
 * Opens the levels map from a button, unless the screen is fading or the pad that buys the next
 * venue has its offer up. OnClicked asks for both anew at each click, so no blocked state has to
 * be kept in step. The object stays in its container from OnCreate to OnDestroy, while clicks
 * count only between OnEnable and OnDisable.
 */
#include "modules/levels_map/ui/ui_levels_map_button_model.h"

#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/screen_busy.h"
#include "modules/levels_map/ui/trigger_purchase_new_level_provider.h"

namespace modules::levels_map::ui {

namespace {

// Wraps the member NodeLevel in a free function, the form in which the getter is handed to the
// property table below.
core::mvvm::ObservableData<int>* ButtonNodeLevel(UiLevelsMapButtonModel& model) {
  return model.NodeLevel();
}

// Whether the pad that buys the next venue shows its offer now.
bool PurchaseOfferOpen() {
  // A venue with no provider or no trigger counts as having no open offer, so the map button keeps
  // working there.
  const TriggerPurchaseNewLevelProvider* provider =
      TriggerPurchaseNewLevelProvider::Container().Resolve(true).Get();
  const progression::ModelUpgradeTrigger* trigger =
      provider != nullptr ? provider->Trigger() : nullptr;
  return trigger != nullptr && trigger->UpgradeVisible.Value();
}

}  // namespace

const core::mvvm::PropertyTable& UiLevelsMapButtonModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Clicked", &UiLevelsMapButtonModel::Clicked)
          .AddGetter("NodeLevel", &ButtonNodeLevel);
  return table;
}

core::mvvm::ObservableData<int>* UiLevelsMapButtonModel::NodeLevel() const {
  progression::ProgressionNode* node = _node.Get();
  // Points at the node's own level, not at a copy, so bindings follow later changes; the pointer
  // must not be kept beyond the node's life.
  return node != nullptr ? &node->Level() : nullptr;
}

void UiLevelsMapButtonModel::OnCreate() {
  Container().Attach(engine::Handle<UiLevelsMapButtonModel>(this));
}

void UiLevelsMapButtonModel::OnDestroy() {
  click_.Reset();
  Container().Detach(engine::Handle<UiLevelsMapButtonModel>(this));
}

void UiLevelsMapButtonModel::OnEnable() {
  click_ = Clicked.Subscribe([this] { OnClicked(); });
}

void UiLevelsMapButtonModel::OnDisable() {
  click_.Reset();
}

void UiLevelsMapButtonModel::OnClicked() {
  if (ScreenFading() || PurchaseOfferOpen()) return;
  if (LevelsMapModel* map = LevelsMapModel::Container().Resolve(true).Get()) map->Show();
}

}  // namespace modules::levels_map::ui
