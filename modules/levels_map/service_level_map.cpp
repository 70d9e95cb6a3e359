/*
 * Publishes the venue list as a single registered service, turns its show and hide commands into
 * the Visible flag, and works out on each update whether the next venue can be bought. It is
 * attached to the container on creation and detached on destruction.
 */
#include "modules/levels_map/service_level_map.h"

#include "modules/looting/loot/service_inventory.h"

namespace modules::levels_map {

const core::mvvm::PropertyTable& ServiceLevelMap::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Visible", &ServiceLevelMap::Visible)
          .Add("NextLevelReady", &ServiceLevelMap::NextLevelReady)
          .Add("BtnShow", &ServiceLevelMap::BtnShow)
          .Add("BtnHide", &ServiceLevelMap::BtnHide);
  return table;
}

void ServiceLevelMap::OnCreate() {
  Container().Attach(engine::Handle<ServiceLevelMap>(this));
}

void ServiceLevelMap::OnStart() {
  show_ = BtnShow.Subscribe([this] { Show(); });
  hide_ = BtnHide.Subscribe([this] { Hide(); });
}

void ServiceLevelMap::OnUpdate() {
  const progression::ProgressionNode* node = nextLevel.Get();
  const progression::NodeLevelInfo* step = node != nullptr ? node->NextUpgrade() : nullptr;
  if (step == nullptr) return;
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  // A missing inventory or a step without a cost counts as not payable.
  const bool canPay = inventory != nullptr && step->cost && inventory->CanPay(*step->cost);
  NextLevelReady.SetValue(node->IsUnlocked() && canPay);
}

void ServiceLevelMap::OnDestroy() {
  // The callbacks capture this, so both subscriptions end before the object does.
  show_.Reset();
  hide_.Reset();
  Container().Detach(engine::Handle<ServiceLevelMap>(this));
}

}  // namespace modules::levels_map
