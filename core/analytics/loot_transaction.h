#pragma once

#include <cstdint>

namespace core::analytics {

// Which way currency moved.
enum class LootTransactionType : std::int32_t { Get = 0, Spend = 1 };

// Why currency moved.
enum class LootTransactionReason : std::int32_t {
  Rewarded = 0,     // granted for watching a rewarded advert
  Iap = 1,          // bought in the store
  Progression = 2,  // a level-up reward
  Other = 3,
};

}  // namespace core::analytics
