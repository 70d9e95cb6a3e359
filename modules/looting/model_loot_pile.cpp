#include "modules/looting/model_loot_pile.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::looting {

void ModelLootPile::OnCreate() {
  const progression::ProgressionNode* pileNode = node.Get();
  if (pileNode != nullptr && pileNode->Level().Value() > 0) {
    // Collected in an earlier run: gone before its first frame, holding nothing.
    Done = true;
    GetWorld().Destroy(Owner());
    return;
  }
  if (ModelLootableBatch* pile = batch.Get()) pile->Append(Tf(), count);
}

void ModelLootPile::OnUpdate() {
  const ModelLootableBatch* pile = batch.Get();
  if (Done || pile == nullptr || pile->Count() > 0) return;
  MarkCollected();
  Done = true;
  StartTask(RemoveLater());
}

void ModelLootPile::MarkCollected() {
  progression::ProgressionNode* pileNode = node.Get();
  if (pileNode == nullptr) return;
  const int before = pileNode->Level().Value();
  pileNode->Upgrade(false);
  if (pileNode->Level().Value() > 0) return;
  // A node that cannot rise (its parent keeps it locked, or it sits below 0) would bring
  // the pile back on the next run: the collection is stored all the same.
  engine::Log::Warning("ModelLootPile: its node did not rise; the collection is stored directly",
                       Owner().Path());
  pileNode->Level().SetValue(std::max(1, before + 1));
}

engine::Task<> ModelLootPile::RemoveLater() {
  auto wait = engine::WaitSeconds(kRemoveDelaySeconds);
  co_await wait;
  GetWorld().Destroy(Owner());
}

}  // namespace modules::looting
