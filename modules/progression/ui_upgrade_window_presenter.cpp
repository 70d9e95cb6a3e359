/*
 * Listens for DataChanged on the window model and passes the current node and card entries on to
 * the configured cards, switching off those without an entry.
 */
#include "modules/progression/ui_upgrade_window_presenter.h"

#include "modules/progression/ui_upgrade_trigger_card.h"
#include "modules/progression/ui_upgrade_window_model.h"

namespace modules::progression {

UiUpgradeWindowModel* UiUpgradeWindowPresenter::Model() {
  // The configured model wins; the parent lookup is only the fallback.
  if (UiUpgradeWindowModel* model = _model.Get()) return model;
  return ResolveParent<UiUpgradeWindowModel>();
}

void UiUpgradeWindowPresenter::OnCreate() {
  if (UiUpgradeWindowModel* model = Model()) {
    changed_ = model->DataChanged.Subscribe([this] { OnDataChanged(); });
  }
}

void UiUpgradeWindowPresenter::OnDestroy() {
  changed_.Reset();
}

void UiUpgradeWindowPresenter::OnDataChanged() {
  UiUpgradeWindowModel* model = Model();
  if (model == nullptr) return;
  const auto& data = model->CurrentDataList();
  // With three cards and two entries, cards 0 and 1 are set up for one and two levels and card 2
  // is deactivated. An empty slot in _cards is skipped but still counts as a position.
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    UiUpgradeTriggerCard* card = _cards[i].Get();
    if (card == nullptr) continue;
    card->Owner().SetActive(i < data.size());
    if (i < data.size()) card->Setup(model->CurrentNode.Value(), data[i], static_cast<int>(i) + 1);
  }
}

}  // namespace modules::progression
