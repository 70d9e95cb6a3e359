/*
 * Turns the current quest into an errand: a place to stand and for how long. Look is the entry; it
 * reports whether the quest is still waiting for money and lets Next run the cycle of walking,
 * standing and resting. That cycle lives in arrivedAt_ and restUntil_, where a negative value
 * means not set, and starts over when the quest or its target changes.
 */
#include "app/bot_quests.h"

#include <cmath>

#include "app/bot_view.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"
#include "modules/quest_queue/service_quest_queue.h"

namespace bistro::app {
namespace {

using modules::quest_queue::AQuest;
using modules::quest_queue::ServiceQuestQueue;

// Height is left out, so a target above or below the floor can still be reached.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The first target of the quest's arrows that is still there.
const engine::GameObject* FirstTarget(const AQuest& quest) {
  for (const auto& target : quest.arrowTargets) {
    const engine::GameObject* object = target.Get();
    if (object != nullptr && !object->Destroying() && object->ActiveInHierarchy()) return object;
  }
  return nullptr;
}

const ServiceQuestQueue* QueueOf(engine::World& world) {
  return BotView::Service<ServiceQuestQueue>(world);
}

}  // namespace

std::optional<BotQuests::Errand> BotQuests::Next(engine::World& world, const engine::Vec3& player,
                                                 double now) {
  const ServiceQuestQueue* queue = QueueOf(world);
  const AQuest* quest = queue != nullptr ? queue->Current() : nullptr;
  if (quest == nullptr || !queue->ArrowVisible.Value()) return std::nullopt;
  const engine::GameObject* target = FirstTarget(*quest);
  if (target == nullptr) return std::nullopt;
  const engine::Vec3 where = target->Tf().Position();
  // The stored target changes only past 0.1, so slow drift adds up until it counts as a move. A
  // move also cancels a rest.
  if (quest != quest_ || GroundDistance(where, target_) > 0.1f) {
    quest_ = quest;
    target_ = where;
    arrivedAt_ = -1.0;
    restUntil_ = -1.0;
  }
  if (now < restUntil_) return std::nullopt;
  const Errand errand{where, 0.5f, kDwellSeconds};
  if (GroundDistance(player, where) > errand.radius) {
    // Stepping outside the radius loses the time already stood.
    arrivedAt_ = -1.0;
  } else if (arrivedAt_ < 0.0) {
    arrivedAt_ = now;
  } else if (now - arrivedAt_ >= kDwellSeconds) {
    // Arriving at 100, the bot gives up at 105 and rests until 120, when the errand is offered
    // again.
    arrivedAt_ = -1.0;
    restUntil_ = now + kRestSeconds;
    return std::nullopt;
  }
  return errand;
}

BotQuests::Advice BotQuests::Look(engine::World& world, const engine::Vec3& player, double now) {
  const ServiceQuestQueue* queue = QueueOf(world);
  Advice advice;
  advice.savingUp = queue != nullptr && queue->Current() != nullptr && !queue->ArrowVisible.Value();
  advice.errand = Next(world, player, now);
  return advice;
}

}  // namespace bistro::app
