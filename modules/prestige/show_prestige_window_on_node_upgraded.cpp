/*
 * Opens the prestige window when a venue's prestige node reports an upgrade. Follow subscribes to
 * the node of each map part that has one, and OnUpgraded gathers the levels and income of the
 * current venue and hands them to the window model. Subscriptions live in nodes_ only while the
 * component is enabled.
 */
#include "modules/prestige/show_prestige_window_on_node_upgraded.h"

#include "modules/levels_map/levels_map_model.h"
#include "modules/prestige/ui_prestige_window_model.h"

namespace modules::prestige {

namespace {

const levels_map::data::CafeData* CafeOf(const levels_map::LevelMapPartModel* part) {
  return part != nullptr ? part->CafeData() : nullptr;
}

}  // namespace

// Before OnStart has run this does nothing; on later enables it restores the subscriptions that
// OnDisable dropped.
void ShowPrestigeWindowOnNodeUpgraded::OnEnable() {
  // The map fills its parts as it is made; before the first frame every part is there.
  if (started_) Follow();
}

void ShowPrestigeWindowOnNodeUpgraded::OnStart() {
  started_ = true;
  Follow();
}

void ShowPrestigeWindowOnNodeUpgraded::OnDisable() {
  nodes_.clear();
}

void ShowPrestigeWindowOnNodeUpgraded::Follow() {
  // Old subscriptions go first, so following again never leaves two callbacks on one node.
  nodes_.clear();
  const levels_map::LevelsMapModel* map =
      levels_map::LevelsMapModel::Container().Resolve(true).Get();
  if (map == nullptr) return;
  for (const engine::Handle<levels_map::LevelMapPartModel>& part : map->LevelModels()) {
    const levels_map::data::CafeData* cafe = CafeOf(part.Get());
    progression::ProgressionNode* node = cafe != nullptr ? cafe->PrestigeNode() : nullptr;
    if (node != nullptr) nodes_.push_back(node->Upgraded().Subscribe([this] { OnUpgraded(); }));
  }
}

void ShowPrestigeWindowOnNodeUpgraded::OnUpgraded() {
  const levels_map::LevelsMapModel* map =
      levels_map::LevelsMapModel::Container().Resolve(true).Get();
  UiPrestigeWindowModel* window = UiPrestigeWindowModel::Container().Resolve(true).Get();
  const levels_map::data::CafeData* cafe =
      map != nullptr ? CafeOf(map->CurrentLevelPart.Value()) : nullptr;
  // Without a window or a current venue there is nothing to show, and the event is dropped.
  if (window == nullptr || cafe == nullptr) return;
  PrestigeWindowData data;
  data.CurrentPrestigeLevel = cafe->PrestigeLevel();
  // The event comes after the raise, so the level read above is already the new one: 3 now means 2
  // before.
  data.PreviousPrestigeLevel = data.CurrentPrestigeLevel - 1;
  data.CurrentIncomeData = cafe->GetPassiveIncomeData();
  data.PreviousIncomeData = cafe->GetPreviousPassiveIncomeData();
  window->Show(data);
}

}  // namespace modules::prestige
