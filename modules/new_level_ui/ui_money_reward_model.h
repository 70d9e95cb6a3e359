/*
 * Holds the observable state of a single reward line, whether it shows and which loot it carries,
 * and offers both by name through a property table that extends the base view model's.
 */
#pragma once

#include "core/mvvm/a_view_model.h"
#include "modules/looting/loot/loot_entry.h"

namespace modules::new_level_ui {

// One money line of the reward card.
class UiMoneyRewardModel : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> Visible{false};
  core::mvvm::ObservableData<looting::LootEntry> LootData;

  static const core::mvvm::PropertyTable& Table() {
    // Built on the first call and shared by every instance after that.
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table())
            .Add("Visible", &UiMoneyRewardModel::Visible)
            .Add("LootData", &UiMoneyRewardModel::LootData);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

}  // namespace modules::new_level_ui
