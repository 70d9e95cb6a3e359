/*
 * Keeps one money line's view in step with its model. A change to either the loot or the
 * visibility flag runs the same full refresh, which draws the entry and then decides whether the
 * line shows.
 */
#include "modules/new_level_ui/ui_money_reward_presenter.h"

#include "engine/objects/game_object.h"

namespace modules::new_level_ui {

UiMoneyRewardView* UiMoneyRewardPresenter::View() {
  if (!_view.Assigned()) {
    _view = engine::Handle<UiMoneyRewardView>(Owner().GetComponent<UiMoneyRewardView>());
  }
  return _view.Get();
}

void UiMoneyRewardPresenter::OnCreate() {
  if (!_model.Assigned()) {
    _model = engine::Handle<UiMoneyRewardModel>(Owner().GetComponent<UiMoneyRewardModel>());
  }
  UiMoneyRewardModel* model = _model.Get();
  if (model == nullptr) return;
  loot_ = model->LootData.Subscribe([this](const looting::LootEntry& /*entry*/) { Refresh(); });
  visible_ = model->Visible.Subscribe([this](const bool& /*visible*/) { Refresh(); });
}

void UiMoneyRewardPresenter::OnDestroy() {
  visible_.Reset();
  loot_.Reset();
}

void UiMoneyRewardPresenter::Refresh() {
  UiMoneyRewardView* view = View();
  const UiMoneyRewardModel* model = _model.Get();
  if (view == nullptr || model == nullptr) return;
  const looting::LootEntry& entry = model->LootData.Value();
  // Show comes first because it may hide the line itself. The SetVisible after it has the last
  // word and also turns the graphics back on.
  view->Show(entry);
  // A line without a lootable stays hidden.
  view->SetVisible(model->Visible.Value() && entry.type.Alive());
}

}  // namespace modules::new_level_ui
