#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "modules/levels_map/data/i_passive_income_card.h"
#include "modules/levels_map/data/passive_income_data.h"

namespace modules::passive_income {

using levels_map::data::PassiveIncomeData;

// The card of one venue's income while the player is elsewhere: money piles up by the
// device clock from the last collection, up to the tier's capacity, and can be taken from
// the tier's minimum on, once or twice over after a rewarded advert.
class ModelPassiveIncomeCard : public core::mvvm::AViewModel,
                               public levels_map::data::IPassiveIncomeCard {
 public:
  // Stored key of the last collection, filled with the venue's level index.
  static constexpr const char* kCollectTimeKey = "CollectTime{0}";

  // Configuration.
  std::string analyticsName = "PassiveIncomeMultiplier";
  PassiveIncomeData settingsData;

  // The tier in use, set by Init.
  PassiveIncomeData Data;

  core::mvvm::ObservableData<int> CollectTime{0};
  core::mvvm::ObservableData<std::string> LabelCurrentAccumulations;
  core::mvvm::ObservableData<std::string> LabelAccumulations;
  core::mvvm::ObservableData<float> FillProgress{0.0f};
  core::mvvm::ObservableData<std::string> LabelFillProgress;
  core::mvvm::ObservableData<bool> CanCollect{false};
  core::mvvm::ObservableData<std::string> LabelTimeToCollect;
  core::mvvm::ObservableCommand<> BtnCollect;
  core::mvvm::ObservableCommand<> BtnRewarded;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

  void Init(int level, const PassiveIncomeData& data) override;
  int Capacity() const override { return Data.capacity; }

  // Whole seconds of the device clock since 1970-01-01 00:00.
  int ComputeIntegerTimestamp() const;
  // What has piled up since the last collection, at most the capacity, never below 0.
  float ComputeAccumulations() const;

  // "mm:ss" of the seconds, rounded up (minutes go past 59).
  static std::string FormatTimeToCollect(float seconds);

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  // A clock that went back before the last collection counts from now instead: nothing
  // piles up for the time that never passed, and nothing is taken back.
  void RestartFromClockMovedBack();
  void Collect(int multiplier, std::optional<std::string> impression);
  void RequestAdvert();

  bool initialised_ = false;
  int level_ = 0;
  std::vector<engine::Subscription> buttons_;
};

}  // namespace modules::passive_income
