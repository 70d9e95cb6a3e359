/*
 * Drives the venue window from two model values, CurrentData and Visible, and from three button
 * commands. A new venue fills in the icon and prestige, while opening the window also spawns the
 * passive-income card; the card's label then drives RefreshIncome, which copies the card's numbers
 * into the view. The income buttons are passed on to the card as named commands, and Travel closes
 * the window, leaves the map and asks for the venue's level. DisposeCard runs before each
 * SpawnCard, so there is at most one card.
 */
#include "modules/levels_map/ui/ui_cafe_window_presenter.h"

#include <string>

#include "core/analytics/analytics_events.h"
#include "core/analytics/service_kel_analytics.h"
#include "engine/world/world.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/map_exit.h"

namespace modules::levels_map::ui {

namespace {

LevelsMapModel* Map() {
  return LevelsMapModel::Container().Resolve(true).Get();
}

}  // namespace

void UiCafeWindowPresenter::OnEnable() {
  UiCafeWindowModel* model = _model.Get();
  UiCafeWindowView* view = _view.Get();
  if (model == nullptr || view == nullptr) return;
  listening_.push_back(model->Visible.Subscribe([this](bool visible) { OnVisible(visible); }));
  listening_.push_back(
      model->CurrentData.Subscribe([this](const data::CafeData* cafe) { OnData(cafe); }));
  listening_.push_back(view->TravelButtonClicked.Subscribe([this] { Travel(); }));
  listening_.push_back(
      view->TakeIncomeButtonClicked.Subscribe([this] { EmitCardCommand("BtnCollect"); }));
  listening_.push_back(
      view->TakeIncomeRWButtonClicked.Subscribe([this] { EmitCardCommand("BtnRewarded"); }));
}

void UiCafeWindowPresenter::OnDisable() {
  listening_.clear();
  prestige_.Reset();
  DisposeCard();
}

void UiCafeWindowPresenter::OnData(const data::CafeData* cafe) {
  // The callback of the previous subscription holds the previous venue's pointer, so it has to go
  // before the new venue is looked at, even when that is null.
  prestige_.Reset();
  if (cafe == nullptr) return;
  // A prestige bought while the window is open shows at once, and so does the income
  // tier it brings: the card is made anew for it.
  if (progression::ProgressionNode* node = cafe->PrestigeNode()) {
    prestige_ = node->Level().Subscribe([this, cafe](int) {
      UpdateView(*cafe);
      // With the window closed there is no card, and a prestige change then touches only the icon
      // and the number.
      if (_passiveIncomeCard.Get() != nullptr) {
        DisposeCard();
        SpawnCard(*cafe);
        RefreshIncome();
      }
    });
  } else {
    UpdateView(*cafe);
  }
}

void UiCafeWindowPresenter::UpdateView(const data::CafeData& cafe) {
  if (UiCafeWindowView* view = _view.Get()) view->UpdateView(cafe.Icon(), cafe.PrestigeLevel());
}

void UiCafeWindowPresenter::DisposeCard() {
  // The label belongs to the card, so its subscription is released before the card is destroyed.
  // Clearing the handle makes RefreshIncome return early until a new card is there, and calling
  // this with no card does no harm.
  cardLabel_.Reset();
  if (core::mvvm::AViewModel* card = _passiveIncomeCard.Get()) GetWorld().Destroy(card->Owner());
  _passiveIncomeCard = {};
  cardCapacity_ = 0;
}

void UiCafeWindowPresenter::OnVisible(bool visible) {
  // Runs for opening and closing alike: closing ends with no card, and a repeated opening starts
  // from none instead of stacking a second one.
  DisposeCard();
  if (!visible) return;
  // Sent at each opening, before it is known whether a card will be shown.
  if (auto* analytics = core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get()) {
    analytics->Send(core::analytics::EventRewardedSuggested(kPassiveIncome));
  }
  const UiCafeWindowModel* model = _model.Get();
  const data::CafeData* cafe = model != nullptr ? model->CurrentData.Value() : nullptr;
  const LevelsMapModel* map = Map();
  // Without a venue or a current lootable definition the window opens with no card; RefreshIncome
  // needs that definition too, for the currency icon.
  if (cafe != nullptr && map != nullptr && map->TryGetCurrentLootableDefinition() != nullptr) {
    SpawnCard(*cafe);
  }
  if (cafe != nullptr) UpdateView(*cafe);
}

void UiCafeWindowPresenter::SpawnCard(const data::CafeData& cafe) {
  const engine::Template* prefab = _passiveIncomeCardPrefab.Get();
  if (prefab == nullptr) return;
  engine::GameObject& object = GetWorld().Instantiate(*prefab, &Owner());
  auto* card = object.GetComponentInChildren<data::IPassiveIncomeCard>();
  // The card is found by its interface and then cast across to AViewModel, because labels and
  // commands are looked up by name there. An instance that lacks either is destroyed at once, so
  // that no unusable object stays under this one.
  auto* viewModel = dynamic_cast<core::mvvm::AViewModel*>(card);
  if (card == nullptr || viewModel == nullptr) {
    GetWorld().Destroy(object);
    return;
  }
  const data::PassiveIncomeData row = cafe.GetPassiveIncomeData();
  card->Init(cafe.LevelIndex(), row);
  // Capacity is read after Init has given the card its venue and income row. It and the handle are
  // both set before the label subscription, since RefreshIncome reads them when the label calls
  // back.
  cardCapacity_ = card->Capacity();
  _passiveIncomeCard = engine::Handle<core::mvvm::AViewModel>(viewModel);
  if (auto* label = viewModel->GetData<std::string>("LabelCurrentAccumulations")) {
    cardLabel_ = label->Subscribe([this](const std::string&) { RefreshIncome(); });
  }
}

void UiCafeWindowPresenter::RefreshIncome() {
  core::mvvm::AViewModel* card = _passiveIncomeCard.Get();
  UiCafeWindowView* view = _view.Get();
  const LevelsMapModel* map = Map();
  const looting::LootableDefinition* currency =
      map != nullptr ? map->TryGetCurrentLootableDefinition() : nullptr;
  if (card == nullptr || view == nullptr || currency == nullptr) return;
  const auto* label = card->GetData<std::string>("LabelCurrentAccumulations");
  const auto* canCollect = card->GetData<bool>("CanCollect");
  // The slash goes with the current amount: 40 out of 200 is handed over as "40/" and "200". A
  // card without that label counts as 0.
  view->UpdateIncomeView((label != nullptr ? label->Value() : std::string("0")) + "/",
                         std::to_string(cardCapacity_), currency->icon);
  // A card that does not offer CanCollect leaves both income buttons off.
  view->UpdateIncomeButtonsActive(canCollect != nullptr && canCollect->Value());
}

void UiCafeWindowPresenter::EmitCardCommand(const char* name) {
  if (core::mvvm::AViewModel* card = _passiveIncomeCard.Get()) {
    // A command the card does not have is passed over; the refresh below runs either way and
    // brings the view up to the card's present numbers.
    if (core::mvvm::ObservableCommand<>* command = card->GetCommand(name)) command->Emit();
  }
  RefreshIncome();
}

void UiCafeWindowPresenter::Travel() {
  UiCafeWindowModel* model = _model.Get();
  const data::CafeData* cafe = model != nullptr ? model->CurrentData.Value() : nullptr;
  if (cafe == nullptr) return;
  // Read before the window closes and the map is left, so that the later steps no longer need the
  // venue pointer.
  const int index = cafe->LevelIndex();
  model->Visible.SetValue(false);
  LeaveMap();
  if (LevelsMapModel* map = Map()) map->CurrentLevelPart.SetValue(map->GetLevel(index));
  using level_management::manager::ServiceSceneManager;
  if (ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get()) {
    manager->ChangeLevel(index);
  }
}

}  // namespace modules::levels_map::ui
