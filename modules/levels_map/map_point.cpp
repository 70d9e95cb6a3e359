/*
 * Runs one entry of the venue list: each update copies the progression node's state and next price
 * into observable values, and the two commands buy the venue or travel to it. A purchase pays,
 * upgrades the node and then takes the same path as travelling, which changes the level, hides the
 * list and empties the inventory.
 */
#include "modules/levels_map/map_point.h"

#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/service_level_map.h"
#include "modules/looting/loot/service_inventory.h"

namespace modules::levels_map {

using level_management::manager::ServiceSceneManager;

namespace {

looting::ServiceInventory* Inventory() {
  return looting::ServiceInventory::Container().Resolve(true).Get();
}

}  // namespace

const core::mvvm::PropertyTable& MapPoint::Table() {
  // The table is built once, on the first call, and extends the base view model's table.
  static const core::mvvm::PropertyTable table = core::mvvm::PropertyTable(&AViewModel::Table())
                                                     .Add("Unlocked", &MapPoint::Unlocked)
                                                     .Add("Purchased", &MapPoint::Purchased)
                                                     .Add("Here", &MapPoint::Here)
                                                     .Add("CanPay", &MapPoint::CanPay)
                                                     .Add("CostLabel", &MapPoint::CostLabel)
                                                     .Add("BtnGo", &MapPoint::BtnGo)
                                                     .Add("BtnBuy", &MapPoint::BtnBuy);
  return table;
}

void MapPoint::OnStart() {
  buy_ = BtnBuy.Subscribe([this] { OnBuy(); });
  go_ = BtnGo.Subscribe([this] { OnGo(); });
  const ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get();
  // Here is set once at start and not refreshed in OnUpdate; without a scene manager it is false.
  Here.SetValue(manager != nullptr && manager->Current.Value() == sceneIndex);
}

void MapPoint::OnDestroy() {
  buy_.Reset();
  go_.Reset();
}

void MapPoint::OnUpdate() {
  const progression::ProgressionNode* node = levelNode.Get();
  if (node == nullptr) return;
  Unlocked.SetValue(node->IsUnlocked());
  // Level 0 means not bought yet; from level 1 on the venue counts as purchased.
  Purchased.SetValue(node->Level().Value() > 0);
  const progression::NodeLevelInfo* step = node->NextUpgrade();
  // A maxed node keeps the last price and pay state it showed.
  if (step == nullptr) return;
  CostLabel.SetValue(step->BuildUpgradeLabel());
  looting::ServiceInventory* inventory = Inventory();
  CanPay.SetValue(inventory != nullptr && step->cost && inventory->CanPay(*step->cost));
}

void MapPoint::OnBuy() {
  progression::ProgressionNode* node = levelNode.Get();
  const progression::NodeLevelInfo* step = node != nullptr ? node->NextUpgrade() : nullptr;
  looting::ServiceInventory* inventory = Inventory();
  if (step == nullptr || inventory == nullptr) return;
  // Payment is attempted here whatever CanPay shows, since that value dates from the last update.
  // It must come before the upgrade, so that a refused payment leaves the node as it was, and
  // before OnGo, which clears the inventory.
  if (step->cost && !inventory->TryPay(*step->cost)) return;
  node->Upgrade(false);
  OnGo();
}

void MapPoint::OnGo() {
  if (ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get()) {
    manager->ChangeLevel(sceneIndex);
  }
  if (ServiceLevelMap* map = ServiceLevelMap::Container().Resolve(true).Get()) map->Hide();
  if (looting::ServiceInventory* inventory = Inventory()) inventory->Clear();
}

}  // namespace modules::levels_map
