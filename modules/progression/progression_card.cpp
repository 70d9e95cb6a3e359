/*
 * Shows one node's level, price and buttons on a card and carries out the upgrade for money or for
 * an advert. Init copies the data, sets the fixed texts and calls Refresh, which takes the rest
 * from DescribeCard; after that OnUpdate keeps only the buy button current. Buy and WatchForLevel
 * raise the node and then call Purchased on the window, which is held by a handle because it may
 * be gone by the time an advert ends.
 */
#include "modules/progression/progression_card.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "modules/ads/requests/i_rewarded_adverts.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/progression/model_ui_level_progression.h"

namespace modules::progression {

bool RewardedAllowedAt(const std::vector<bool>& allowRewarded, int level) {
  if (allowRewarded.empty()) return false;
  // With {false, true}, level 0 reads false and level 1 and above read true; a level of -1 reads
  // the first entry.
  const int last = static_cast<int>(allowRewarded.size()) - 1;
  return allowRewarded[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

CardFace DescribeCard(const ProgressionNode& node, const std::vector<bool>& allowRewarded,
                      bool canPay) {
  CardFace face;
  const int level = node.Level().Value();
  const int steps = static_cast<int>(node.upgrades.size());
  face.levelLabel = fmt::format("{0} / {1}", level, steps);
  // Level 2 of 4 steps gives "2 / 4" and a bar of 0.5. A node without steps gets a full bar, which
  // avoids dividing by zero.
  face.levelBar = steps > 0 ? static_cast<float>(level) / static_cast<float>(steps) : 1.0f;
  const NodeLevelInfo* next = node.NextUpgrade();
  face.atMax = next == nullptr;
  // Returning early leaves both button flags at their default of false.
  if (face.atMax) {
    face.costLabel = ProgressionCard::kMaxLabel;
    return face;
  }
  face.costLabel = next->BuildUpgradeLabel();
  face.buyVisible = canPay;
  // The rewarded button does not depend on canPay, so both buttons can show at once.
  face.rwVisible = RewardedAllowedAt(allowRewarded, level);
  return face;
}

const core::mvvm::PropertyTable& ProgressionCard::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Description", &ProgressionCard::Description)
          .Add("LevelLabel", &ProgressionCard::LevelLabel)
          .Add("LevelBar", &ProgressionCard::LevelBar)
          .Add("CostLabel", &ProgressionCard::CostLabel)
          .Add("BuyVisible", &ProgressionCard::BuyVisible)
          .Add("RwVisible", &ProgressionCard::RwVisible)
          .Add("Icon", &ProgressionCard::Icon)
          .Add("Title", &ProgressionCard::Title)
          .Add("BtnBuy", &ProgressionCard::BtnBuy)
          .Add("BtnRewarded", &ProgressionCard::BtnRewarded);
  return table;
}

void ProgressionCard::OnCreate() {
  buy_ = BtnBuy.Subscribe([this] { Buy(); });
  rewarded_ = BtnRewarded.Subscribe([this] { WatchForLevel(); });
}

void ProgressionCard::OnDestroy() {
  // Both handlers capture `this`, so they must not outlive the card.
  buy_.Reset();
  rewarded_.Reset();
}

void ProgressionCard::Init(const DataProgressionCard& data, ModelUILevelProgression* ui) {
  // Copied before Refresh, which reads data_, and kept so that the card does not rely on the
  // caller's object staying alive.
  data_ = data;
  ui_ = engine::Handle<ModelUILevelProgression>(ui);
  Icon.SetValue(data_.icon);
  Title.SetValue(data_.title);
  Description.SetValue(data_.description);
  Refresh();
}

std::string ProgressionCard::PlacementId() const {
  const ProgressionNode* node = data_.node.Get();
  if (node == nullptr) return {};
  // The current level is part of the id: an analyticsName of "farm" at level 3 gives
  // "Upgrade_farm_3". It therefore has to be built before the node is raised.
  return fmt::format(kPlacementFormat, node->analyticsName, node->Level().Value());
}

bool ProgressionCard::BelowLastLevel() const {
  const ProgressionNode* node = data_.node.Get();
  return node != nullptr && node->NextUpgrade() != nullptr;
}

void ProgressionCard::Refresh() {
  const ProgressionNode* node = data_.node.Get();
  if (node == nullptr) return;
  const CardFace face = DescribeCard(*node, data_.allowRewarded, data_.CanUpgradeNow());
  LevelLabel.SetValue(face.levelLabel);
  LevelBar.SetValue(face.levelBar);
  CostLabel.SetValue(face.costLabel);
  BuyVisible.SetValue(face.buyVisible);
  RwVisible.SetValue(face.rwVisible);
  if (face.rwVisible) {
    if (auto* analytics = core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get()) {
      // Sent once for each Refresh that offers the advert; OnUpdate does not call Refresh, so
      // frames add no events.
      analytics->Send(core::analytics::EventRewardedSuggested(PlacementId()));
    }
  }
}

// Money keeps coming in while the window is open: the buy button follows the balance.
void ProgressionCard::OnUpdate() {
  // The level check keeps the balance from bringing the button back once the last level is
  // reached.
  if (BelowLastLevel()) BuyVisible.SetValue(data_.CanUpgradeNow());
}

void ProgressionCard::Buy() {
  ProgressionNode* node = data_.node.Get();
  // The lock is checked before paying because Upgrade silently ignores a locked node, which would
  // take the money and give no level. BelowLastLevel also ensures that `step` below is not null.
  if (node == nullptr || !node->IsUnlocked() || !BelowLastLevel()) return;
  const NodeLevelInfo* step = node->NextUpgrade();
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  // TryPay stands last, so payment is attempted only when all else holds, and the node rises only
  // if it succeeds. A step without a cost list cannot be bought here, while an empty list still
  // goes to TryPay.
  if (inventory == nullptr || !step->cost || !inventory->TryPay(*step->cost)) return;
  node->Upgrade(false);
  if (ModelUILevelProgression* ui = ui_.Get()) ui->Purchased();
}

void ProgressionCard::WatchForLevel() {
  ProgressionNode* node = data_.node.Get();
  auto* adverts =
      core::dependency_management::KelLocator::Single<ads::IRewardedAdverts>().Resolve(true).Get();
  if (node == nullptr || adverts == nullptr || !BelowLastLevel()) return;
  // One advert buys one level, whatever happens to the card (the list rebuilds) meanwhile.
  auto spent = std::make_shared<bool>(false);
  // The callback captures handles instead of `this`, so it can raise the node after the card is
  // gone and tells the window only if that still exists.
  adverts->Show(
      [spent, wanted = data_.node, ui = ui_](const std::string& /*reward*/) {
        if (*spent) return;
        *spent = true;
        if (ProgressionNode* raised = wanted.Get()) raised->Upgrade(true);
        if (ModelUILevelProgression* list = ui.Get()) list->Purchased();
      },
      PlacementId());
}

}  // namespace modules::progression
