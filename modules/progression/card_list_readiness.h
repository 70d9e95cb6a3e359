#pragma once

#include <vector>

#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/data_progression_card.h"

namespace modules::looting {
class ServiceInventory;
}

namespace modules::progression {

// Whether some card of one list can be bought now, kept between frames: the answer is
// worked out again only after something it read changed (a card's node level, the level
// its unlocking waits for, a balance, the inventory itself). Asking every frame then
// costs a flag test instead of a pass over every card and its price.
class CardListReadiness {
 public:
  explicit CardListReadiness(engine::Handle<DataProgressionCardList> list);
  CardListReadiness(const CardListReadiness&) = delete;
  CardListReadiness& operator=(const CardListReadiness&) = delete;

  const DataProgressionCardList* List() const { return list_.Get(); }
  bool Ready();

 private:
  void FollowLevels();
  // Follows the balances asked for so far: only those the last answer read can change it.
  void FollowBalances(looting::ServiceInventory& inventory);
  void MarkStale() { stale_ = true; }

  engine::Handle<DataProgressionCardList> list_;
  engine::Handle<looting::ServiceInventory> inventory_;
  std::vector<engine::Subscription> levels_;
  std::vector<engine::Subscription> balances_;
  std::size_t balancesFollowed_ = 0;
  bool stale_ = true;
  bool ready_ = false;
};

}  // namespace modules::progression
