/*
 * Works out what the canvas groups on an object and above it add up to. The three Effective
 * queries share one walk, ForEachGroup, which climbs the parent chain and hands each counted group
 * to a visitor that can end the walk early. With no group on the way, the answers are 1, true and
 * true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/content/type_registry.h"
#include "engine/objects/game_object.h"

namespace engine {

namespace {
// Calls `visit` for every group that counts for `object`, nearest first, until it says stop.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    // A disabled group is passed over whole, so its ignoreParentGroups flag does not end the walk
    // either.
    if (group == nullptr || !group->Enabled()) continue;
    if (!visit(*group)) return;
    // Tested after the visit: the group that cuts off its parents still counts itself.
    if (group->IgnoreParentGroups()) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&alpha](const CanvasGroup& g) {
    // Alphas multiply: 0.5 on the object and 0.5 on its parent give 0.25.
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&result](const CanvasGroup& g) {
    result = g.Interactable();
    // One false settles the answer, so the walk goes on only while groups say true.
    return result;
  });
  return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&result](const CanvasGroup& g) {
    result = g.BlocksRaycasts();
    return result;
  });
  return result;
}

void CanvasGroup::RegisterType(TypeRegistry& registry) {
  registry.Component<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace engine
