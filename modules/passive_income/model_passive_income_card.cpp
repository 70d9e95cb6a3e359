/*
 * Derives the piled-up money from one stored number, the time of the last collection, so nothing
 * has to run while the card is absent. Init ties that time to the preferences and hooks up the two
 * buttons; from then on each update recomputes the amount and rewrites the labels, the fill and
 * the collect flag. Both buttons end in Collect, one directly and the other through the advert,
 * and Collect moves the time to now, which starts the count again from zero.
 */
#include "modules/passive_income/model_passive_income_card.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/analytics/analytics_events.h"
#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/observable_utils.h"
#include "engine/world/world.h"
#include "modules/ads/requests/i_rewarded_adverts.h"
#include "modules/looting/loot/service_inventory.h"

namespace modules::passive_income {

const core::mvvm::PropertyTable& ModelPassiveIncomeCard::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("CollectTime", &ModelPassiveIncomeCard::CollectTime)
          .Add("LabelCurrentAccumulations", &ModelPassiveIncomeCard::LabelCurrentAccumulations)
          .Add("LabelAccumulations", &ModelPassiveIncomeCard::LabelAccumulations)
          .Add("FillProgress", &ModelPassiveIncomeCard::FillProgress)
          .Add("LabelFillProgress", &ModelPassiveIncomeCard::LabelFillProgress)
          .Add("CanCollect", &ModelPassiveIncomeCard::CanCollect)
          .Add("LabelTimeToCollect", &ModelPassiveIncomeCard::LabelTimeToCollect)
          .Add("BtnCollect", &ModelPassiveIncomeCard::BtnCollect)
          .Add("BtnRewarded", &ModelPassiveIncomeCard::BtnRewarded);
  return table;
}

void ModelPassiveIncomeCard::Init(int level, const PassiveIncomeData& data) {
  Data = data;
  level_ = level;
  // The level in the key keeps the venues apart: level 3 is stored under "CollectTime3".
  core::mvvm::ObservableUtils::ConnectPref(GetWorld().GetPrefs(), CollectTime,
                                           fmt::format(fmt::runtime(kCollectTimeKey), level),
                                           ComputeIntegerTimestamp());
  // Drops the handlers of an earlier Init; otherwise one press would run its handler twice.
  buttons_.clear();
  buttons_.push_back(BtnCollect.Subscribe([this] { Collect(1, std::nullopt); }));
  buttons_.push_back(BtnRewarded.Subscribe([this] { RequestAdvert(); }));
  initialised_ = true;
  Refresh();
}

int ModelPassiveIncomeCard::ComputeIntegerTimestamp() const {
  const auto now = GetWorld().GetWallClock().Now();
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return static_cast<int>(seconds);
}

float ModelPassiveIncomeCard::ComputeAccumulations() const {
  // With 0.5 per second and a capacity of 100, 60 seconds give 30, and 300 seconds give 100 rather
  // than 150.
  const int elapsed = std::max(0, ComputeIntegerTimestamp() - CollectTime.Value());
  return std::min(Data.incomePerSecond * static_cast<float>(elapsed),
                  static_cast<float>(Data.capacity));
}

std::string ModelPassiveIncomeCard::FormatTimeToCollect(float seconds) {
  // 61.2 becomes 62 and prints 01:02, 3725 prints 62:05, and zero or less prints 00:00.
  const long long whole = seconds > 0.0f ? static_cast<long long>(std::ceil(seconds)) : 0;
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void ModelPassiveIncomeCard::OnUpdate() {
  if (initialised_) Refresh();
}

void ModelPassiveIncomeCard::OnDestroy() {
  // The handlers capture a raw `this`, so they must not outlive the card.
  buttons_.clear();
}

void ModelPassiveIncomeCard::RestartFromClockMovedBack() {
  const int now = ComputeIntegerTimestamp();
  // Left in the future, the stored time would hold the amount at zero until the clock caught up
  // with it.
  if (now < CollectTime.Value()) CollectTime.SetValue(now);
}

void ModelPassiveIncomeCard::Refresh() {
  // Must come before the amount is computed, so that this pass already uses the corrected time.
  RestartFromClockMovedBack();
  const float accumulation = ComputeAccumulations();
  // Rounded down as in Collect, so the labels show what a collection would pay: 9.8 counts as 9
  // and does not meet a minimum of 10.
  const int amount = static_cast<int>(std::floor(accumulation));
  CanCollect.SetValue(amount >= Data.minGet);
  LabelCurrentAccumulations.SetValue(std::to_string(amount));
  LabelAccumulations.SetValue(fmt::format("{0}/{1}", amount, Data.capacity));
  const float fill =
      Data.capacity > 0 ? static_cast<float>(amount) / static_cast<float>(Data.capacity) : 0.0f;
  // Rounded up in whole numbers: in floats 100/1000 would come to a hair over 10%, and 11.
  const long long percent =
      Data.capacity > 0 ? (100LL * amount + Data.capacity - 1) / Data.capacity : 0;
  // 1 of 1000 gives (100 + 999) / 1000 = 1, so the label leaves 0% with the first whole unit.
  LabelFillProgress.SetValue(fmt::format("{0}%", percent));
  FillProgress.SetValue(fill);
  // Once the minimum is there, nothing is left to wait for; without a rate it never comes.
  const float missing = static_cast<float>(Data.minGet) - accumulation;
  if (missing <= 0.0f) {
    LabelTimeToCollect.SetValue(FormatTimeToCollect(0.0f));
  } else if (Data.incomePerSecond <= 0.0f) {
    LabelTimeToCollect.SetValue("--:--");
  } else {
    // With a minimum of 10, 4 piled up and 0.5 per second, 6 / 0.5 = 12 seconds remain, shown as
    // 00:12.
    LabelTimeToCollect.SetValue(FormatTimeToCollect(missing / Data.incomePerSecond));
  }
}

// The amount is computed at the moment of the call, so after an advert it includes what piled up
// while the advert ran.
void ModelPassiveIncomeCard::Collect(int multiplier, std::optional<std::string> impression) {
  if (!initialised_) return;
  RestartFromClockMovedBack();
  const int amount = static_cast<int>(std::floor(ComputeAccumulations()));
  if (auto* analytics = core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get()) {
    // The event carries the amount before the multiplier; the flag tells a doubled collection from
    // a plain one.
    analytics->Send(core::analytics::EventPassiveIncomeCollected(amount, multiplier > 1));
  }
  const looting::LootableDefinition* currency = Data.currencyDefinition.Get();
  auto* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  if (currency != nullptr && inventory != nullptr && amount > 0) {
    inventory->Receive(*currency, multiplier * amount,
                       core::analytics::LootTransactionReason::Rewarded, std::move(impression));
  }
  // This empties the pile, so it has to follow the computation of the amount. A fraction below one
  // unit goes with it.
  CollectTime.SetValue(ComputeIntegerTimestamp());
  Refresh();
}

void ModelPassiveIncomeCard::RequestAdvert() {
  auto* adverts =
      core::dependency_management::KelLocator::Single<ads::IRewardedAdverts>().Resolve(true).Get();
  if (adverts == nullptr || !initialised_) return;
  // The card may be closed before the advert ends: then nothing is paid.
  adverts->Show(
      [card = engine::Handle<ModelPassiveIncomeCard>(this)](const std::string& impression) {
        if (ModelPassiveIncomeCard* self = card.Get()) self->Collect(2, impression);
      },
      analyticsName);
}

}  // namespace modules::passive_income
