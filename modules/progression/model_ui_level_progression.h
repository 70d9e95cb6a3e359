#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/async/task.h"
#include "engine/math/color.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/card_list_readiness.h"
#include "modules/progression/data_progression_card.h"

namespace modules::progression {

class ModelLevelProgressionTab;

// The list of the progression window: one tab button per card list, and the headers and
// cards of the shown tab, rebuilt whenever a tab is shown or something was bought.
class ModelUILevelProgression : public core::mvvm::AViewModel {
 public:
  // After a purchase the list waits this long (real time) before it is rebuilt.
  static constexpr double kRefreshDelaySeconds = 0.1;

  // Configuration.
  engine::Handle<engine::Template> cardPrefab;
  engine::Handle<engine::Template> headerPrefab;
  engine::Handle<engine::GameObject> listParent;
  std::vector<engine::Handle<DataProgressionCardList>> tabs;
  engine::Handle<engine::GameObject> tabsGroup;
  engine::Handle<engine::Template> tabPrefab;

  core::mvvm::ObservableData<std::string> TitleLabel;
  core::mvvm::ObservableData<engine::Color> TitleColor{engine::kColorWhite};
  core::mvvm::ObservableData<engine::Sprite> TitleIcon;
  core::mvvm::ObservableData<engine::Handle<DataProgressionCardList>> Content;
  core::mvvm::ObservableCommand<> ChannelBuy;

  const DataProgressionCardList* GetTabInfo(int index) const;
  int TabCount() const { return static_cast<int>(tabs.size()); }
  // Shows the tab's cards in place of what was shown.
  void ShowTab(int index);
  void ShowTab(const engine::Handle<DataProgressionCardList>& list);
  // A card sold a level: tells the listeners of ChannelBuy and rebuilds the shown tab after
  // a short pause, so that the purchase is seen first.
  void Purchased();
  // Some card of any tab can be bought now.
  bool AnyReady();
  // Some card of `list` (one of the tabs) can be bought now.
  bool Ready(const DataProgressionCardList* list);

  // The header and card objects of the shown tab, in order.
  const std::vector<engine::Handle<engine::GameObject>>& Cards() const { return cards_; }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void CreateTabs();
  void Rebuild();
  void ClearCards();
  engine::GameObject& Spawn(const engine::Handle<engine::Template>& prefab, const char* name);
  engine::Task<> RefreshLater();

  std::vector<engine::Handle<engine::GameObject>> cards_;
  std::vector<engine::Handle<ModelLevelProgressionTab>> tabModels_;
  // One per tab, in order: the badges are asked for every frame.
  std::vector<std::unique_ptr<CardListReadiness>> readiness_;
  bool tabsCreated_ = false;
  bool refreshPending_ = false;
};

}  // namespace modules::progression
