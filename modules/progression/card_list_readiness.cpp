/*
 * Caches the answer to whether a card of the list can be bought. Subscriptions to levels and
 * balances only set `stale_`; the next Ready() does the recomputation, so many changes in one
 * frame cost one pass.
 */
#include "modules/progression/card_list_readiness.h"

#include "modules/looting/loot/service_inventory.h"

namespace modules::progression {

CardListReadiness::CardListReadiness(engine::Handle<DataProgressionCardList> list)
    : list_(std::move(list)) {
  FollowLevels();
}

// Runs once, from the constructor, over the cards the list holds then. The parent is followed too,
// as its level can unlock the node.
void CardListReadiness::FollowLevels() {
  const DataProgressionCardList* list = list_.Get();
  if (list == nullptr) return;
  const auto follow = [this](ProgressionNode* node) {
    if (node != nullptr) levels_.push_back(node->Level().Subscribe([this](int) { MarkStale(); }));
  };
  for (const DataProgressionCardGroup& group : list->groups) {
    for (const DataProgressionCard& card : group.cards) {
      ProgressionNode* node = card.node.Get();
      if (node == nullptr) continue;
      follow(node);
      follow(node->parent.Get());
    }
  }
}

void CardListReadiness::FollowBalances(looting::ServiceInventory& inventory) {
  // Balances are only ever added to the account, and each keeps its place.
  const looting::LootAccount::BalanceCache& balances = inventory.Account().Cache();
  // An unchanged count means nothing new to follow. With 3 followed and 4 cached, all are
  // subscribed afresh.
  if (balances.size() == balancesFollowed_) return;
  balances_.clear();
  for (const auto& [definition, balance] : balances) {
    balances_.push_back(balance->Subscribe([this](int) { MarkStale(); }));
  }
  balancesFollowed_ = balances.size();
}

bool CardListReadiness::Ready() {
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  // A destroyed inventory reads as null from both sides, so only Assigned() reveals that one was
  // there before.
  if (inventory != inventory_.Get() || (inventory == nullptr && inventory_.Assigned())) {
    inventory_ = engine::Handle<looting::ServiceInventory>(inventory);
    balances_.clear();
    balancesFollowed_ = 0;
    stale_ = true;
  }
  if (!stale_) return ready_;
  const DataProgressionCardList* list = list_.Get();
  // Must precede FollowBalances(), since pricing the cards can add balances to the cache.
  ready_ = list != nullptr && list->AnyReady();
  if (inventory != nullptr) FollowBalances(*inventory);
  // Following calls each new listener at once; nothing changed since the answer.
  stale_ = false;
  return ready_;
}

}  // namespace modules::progression
