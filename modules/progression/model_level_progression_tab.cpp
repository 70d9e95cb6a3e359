/*
 * Ties one tab button to one card list. Init copies the list's title, colour and icon, then
 * follows the window's Content to set the focus. A click changes no state here: it asks the window
 * to show this list, and the focus follows once Content changes.
 */
#include "modules/progression/model_level_progression_tab.h"

#include "modules/progression/model_ui_level_progression.h"

namespace modules::progression {

const core::mvvm::PropertyTable& ModelLevelProgressionTab::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Title", &ModelLevelProgressionTab::Title)
          .Add("TabColor", &ModelLevelProgressionTab::TabColor)
          .Add("TabIcon", &ModelLevelProgressionTab::TabIcon)
          .Add("IsFocused", &ModelLevelProgressionTab::IsFocused)
          .Add("AnyReady", &ModelLevelProgressionTab::AnyReady)
          .Add("BtnClick", &ModelLevelProgressionTab::BtnClick);
  return table;
}

void ModelLevelProgressionTab::OnCreate() {
  // The handler reads `ui_` and `info_` when it runs, so it can be subscribed before Init fills
  // them; until then a click does nothing.
  click_ = BtnClick.Subscribe([this] {
    if (ModelUILevelProgression* ui = ui_.Get()) ui->ShowTab(info_);
  });
}

void ModelLevelProgressionTab::OnDestroy() {
  click_.Reset();
  content_.Reset();
}

void ModelLevelProgressionTab::Init(engine::Handle<DataProgressionCardList> info,
                                    ModelUILevelProgression& ui) {
  info_ = std::move(info);
  ui_ = engine::Handle<ModelUILevelProgression>(&ui);
  if (const DataProgressionCardList* list = info_.Get()) {
    Title.SetValue(list->titleLabel);
    TabColor.SetValue(list->titleColor);
    TabIcon.SetValue(list->titleIcon);
  }
  content_ = ui.Content.Subscribe([this](const engine::Handle<DataProgressionCardList>& shown) {
    // Without the Assigned test, a tab that has no list could match an empty Content and look
    // focused while nothing is shown.
    IsFocused.SetValue(shown.Assigned() && shown == info_);
  });
}

}  // namespace modules::progression
