/*
 * Declares the view models of a tab button and of a card group's header. Both only publish values
 * for binding: the window's list creates them, fills them and, for tabs, keeps the badge current.
 * A tab must get its Init call before it has a list to show or a window to ask.
 */
#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/color.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/data_progression_card.h"

namespace modules::progression {

class ModelUILevelProgression;

// A tab button of the progression window: focused while its list is shown, with a badge
// while one of its cards can be bought.
class ModelLevelProgressionTab : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<std::string> Title;
  core::mvvm::ObservableData<engine::Color> TabColor{engine::kColorWhite};
  core::mvvm::ObservableData<engine::Sprite> TabIcon;
  core::mvvm::ObservableData<bool> IsFocused{false};
  // Written by ModelUILevelProgression::OnUpdate, not by the tab itself.
  core::mvvm::ObservableData<bool> AnyReady{false};
  core::mvvm::ObservableCommand<> BtnClick;

  void Init(engine::Handle<DataProgressionCardList> info, ModelUILevelProgression& ui);
  // Nullptr until Init, or when the tab was given no list; the window then counts it as having
  // nothing to buy.
  const DataProgressionCardList* TabInfo() const { return info_.Get(); }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Serves both directions: passed to ShowTab on a click, and compared with Content for the focus.
  engine::Handle<DataProgressionCardList> info_;
  engine::Handle<ModelUILevelProgression> ui_;
  engine::Subscription click_;
  // Made in Init rather than OnCreate, because it needs the window whose Content it follows.
  engine::Subscription content_;
};

// A header over a group of cards.
class ProgressionHeader : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<std::string> HeaderLabel;
  core::mvvm::ObservableData<engine::Color> HeaderColor{engine::kColorWhite};

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table())
            .Add("HeaderLabel", &ProgressionHeader::HeaderLabel)
            .Add("HeaderColor", &ProgressionHeader::HeaderColor);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

}  // namespace modules::progression
