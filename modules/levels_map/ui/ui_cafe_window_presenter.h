#pragma once

#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/data/i_passive_income_card.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"
#include "modules/levels_map/ui/ui_cafe_window_view.h"

namespace modules::levels_map::ui {

// Runs a venue window: fills it with the venue, spawns the venue's passive-income card
// while it is open, takes the income and travels.
class UiCafeWindowPresenter : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kPassiveIncome = "PassiveIncome";

  // Configuration.
  engine::Handle<UiCafeWindowModel> _model;
  engine::Handle<UiCafeWindowView> _view;
  engine::Handle<engine::Template> _passiveIncomeCardPrefab;

  // The card shown now, as the view model it is; nullptr when there is none.
  core::mvvm::AViewModel* PassiveIncomeCard() const { return _passiveIncomeCard.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnVisible(bool visible);
  void OnData(const data::CafeData* cafe);
  void UpdateView(const data::CafeData& cafe);
  void DisposeCard();
  void SpawnCard(const data::CafeData& cafe);
  void RefreshIncome();
  void EmitCardCommand(const char* name);
  void Travel();

  engine::Handle<core::mvvm::AViewModel> _passiveIncomeCard;
  int cardCapacity_ = 0;
  engine::Subscription cardLabel_;
  engine::Subscription prestige_;
  std::vector<engine::Subscription> listening_;
};

}  // namespace modules::levels_map::ui
