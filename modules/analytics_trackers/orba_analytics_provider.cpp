/*
 * Translates analytics records into calls of the publisher SDK. Send finds the SDK and drops the
 * record when there is none; Deliver then picks the branch for the record's type. Design event
 * names are built in one local buffer and handed over as views, with the scene read at the moment
 * of sending unless the record carries its own.
 */
#include "modules/analytics_trackers/orba_analytics_provider.h"

#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "core/dependency_management/kel_locator.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "sdk/sdk.h"

namespace modules::analytics_trackers {

namespace {

using namespace core::analytics;

sdk::ResourceReason ReasonOf(LootTransactionReason reason) {
  switch (reason) {
    case LootTransactionReason::Rewarded:
      return sdk::ResourceReason::kRewardedVideo;
    case LootTransactionReason::Iap:
      return sdk::ResourceReason::kIap;
    case LootTransactionReason::Progression:
      return sdk::ResourceReason::kProgression;
    case LootTransactionReason::Other:
      return sdk::ResourceReason::kOther;
  }
  // Takes any reason the cases do not match. With no default label, a compiler that checks
  // switches can point out an unhandled enumerator.
  return sdk::ResourceReason::kObsolete;
}

// Formats a design event's name on the stack: a record takes nothing from the heap.
class NameBuffer {
 public:
  template <class... T>
  std::string_view operator()(fmt::format_string<T...> pattern, T&&... args) {
    // Each call overwrites the last name, so a returned view holds only until the next call or the
    // end of this object, and it has no terminating zero.
    buffer_.clear();
    fmt::format_to(std::back_inserter(buffer_), pattern, std::forward<T>(args)...);
    return {buffer_.data(), buffer_.size()};
  }

 private:
  // Text stays inside the object until a name outgrows fmt's inline storage.
  fmt::memory_buffer buffer_;
};

}  // namespace

int OrbaAnalyticsProvider::Scene() {
  using level_management::manager::ServiceSceneManager;
  // Resolved on every call, so the number follows the scene manager that is registered at that
  // moment.
  const ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get();
  return manager != nullptr ? manager->Current.Value() : 0;
}

void OrbaAnalyticsProvider::Send(const AnalyticsEvent& payload) {
  // There is no development editor in this build, so every record goes out.
  sdk::Sdk* publisher = core::dependency_management::KelLocator::Resolve<sdk::Sdk>(true).Get();
  if (publisher == nullptr) return;
  Deliver(publisher->Analytics(), payload);
}

void OrbaAnalyticsProvider::Deliver(sdk::AnalyticsTransport& sdk, const AnalyticsEvent& payload) {
  NameBuffer format;
  // The branch is chosen at compile time for each record type, and decay_t strips the const
  // reference that would defeat the comparisons. There is no final else: a new event type compiles
  // without a branch here and sends nothing.
  std::visit(
      [&sdk, &format](const auto& record) {
        using T = std::decay_t<decltype(record)>;
        // Uses the record's own scene, not the current one. Scene 2, step 5 and name Bridge give
        // QuestCompleted:Scene2:Step5_Bridge, sent both as a design event and as a checkpoint.
        if constexpr (std::is_same_v<T, EventQuestCompleted>) {
          const std::string_view name = format("QuestCompleted:Scene{}:Step{}_{}", record.Scene(),
                                               record.Step(), record.Name());
          sdk.DesignEvent(name);
          sdk.Checkpoint(name);
        } else if constexpr (std::is_same_v<T, EventNodeUpgraded>) {
          // A paid upgrade of Desk to level 3 in scene 1 becomes
          // NodeUpgraded:Scene1:Desk:Level3:Paid.
          sdk.DesignEvent(format("NodeUpgraded:Scene{}:{}:Level{}:{}", Scene(), record.Name(),
                                 record.Level(), record.Rewarded() ? "Rewarded" : "Paid"));
        } else if constexpr (std::is_same_v<T, EventBotOffer>) {
          sdk.DesignEvent(format("RewardedOfferBot:Scene{}", Scene()));
        } else if constexpr (std::is_same_v<T, EventBoosterOffer>) {
          sdk.DesignEvent(format("RewardedOfferBooster:Scene{}:{}", Scene(), record.BoosterName()));
        } else if constexpr (std::is_same_v<T, EventMoneyOffer>) {
          sdk.DesignEvent(format("RewardedOfferMoney:Scene{}:Level{}:Ignore{}:{}", Scene(),
                                 record.RewardLevel(), record.IgnoreStep(),
                                 record.IsRare() ? "Rare" : "Common"));
        } else if constexpr (std::is_same_v<T, EventPassiveIncomeCollected>) {
          sdk.DesignEvent(format("PassiveIncomeCollected:Scene{}:Amount{}:{}", Scene(),
                                 record.Amount(), record.IsRewarded() ? "Rewarded" : "Common"));
        } else if constexpr (std::is_same_v<T, EventLootTransaction>) {
          // Only Get counts as a source; every other transaction type is a sink.
          sdk.ResourceFlow(record.Type() == LootTransactionType::Get
                               ? sdk::ResourceFlowType::kSource
                               : sdk::ResourceFlowType::kSink,
                           record.DefinitionName(), record.Amount(), record.ResultBalance(),
                           record.SourceType(), record.SourceId(), ReasonOf(record.Reason()));
        } else if constexpr (std::is_same_v<T, EventLevelTracker>) {
          // Starting a level above 0 also completes the one before it: level 3 sends a completion,
          // then the start of 3. Level 0 has no predecessor and only starts.
          if (record.Level() > 0) sdk.LevelCompleted();
          sdk.LevelStarted(record.Level());
        } else if constexpr (std::is_same_v<T, EventGameEnd>) {
          sdk.GameEnded();
        } else if constexpr (std::is_same_v<T, EventRewardedSuggested>) {
          sdk.RewardedSuggested(record.PlacementId(), sdk::RewardedPlacementType::kDefault);
        }
      },
      payload);
}

}  // namespace modules::analytics_trackers
