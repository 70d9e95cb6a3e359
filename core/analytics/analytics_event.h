/*
 * Fixes the closed list of record types that can be sent, so passing another type to a constrained
 * template fails to compile.
 */
#pragma once

#include <type_traits>
#include <variant>

#include "core/analytics/analytics_events.h"

namespace core::analytics {

// Any record the analytics service carries to its providers.
using AnalyticsEvent =
    std::variant<EventQuestCompleted, EventNodeUpgraded, EventBotOffer, EventBoosterOffer,
                 EventMoneyOffer, EventPassiveIncomeCollected, EventLootTransaction,
                 EventLevelTracker, EventGameEnd, EventRewardedSuggested>;

namespace detail {
template <class T, class Variant>
struct IsAlternative;
// An exact match is needed: a type merely convertible to an alternative is refused.
template <class T, class... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::disjunction<std::is_same<T, Ts>...> {};
}  // namespace detail

// `const EventGameEnd&` counts as `EventGameEnd`.
template <class T>
concept AnalyticsRecord = detail::IsAlternative<std::remove_cvref_t<T>, AnalyticsEvent>::value;

}  // namespace core::analytics
