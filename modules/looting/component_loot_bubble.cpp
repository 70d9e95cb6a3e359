/*
 * Follows the looter's pick-up signals and drives its bubble through two numbers: Amount, the
 * total to reach, and VisualAmount, which climbs towards it. Signals raise Amount after a delay,
 * and the update loop does the counting, labelling and hiding.
 */
#include "modules/looting/component_loot_bubble.h"

#include "engine/world/world.h"
#include "modules/looting/counting_step.h"

namespace modules::looting {

void ComponentLootBubble::OnCreate() {
  if (ILooter* looter = VM()) {
    channel_ = looter->ChannelLoot().Subscribe(
        [this](const SignalLoot& signal) { StartTask(ShowLater(signal)); });
  }
}

void ComponentLootBubble::OnDestroy() {
  channel_.Reset();
}

// Takes the signal by value, because the caller's reference may be gone when the wait ends.
engine::Task<> ComponentLootBubble::ShowLater(SignalLoot signal) {
  auto landed = engine::WaitSeconds(kShowDelaySeconds);
  co_await landed;
  Amount += static_cast<float>(signal.Amount());
  if (const LootableDefinition* definition = signal.Definition().Get()) {
    IconLabel = definition->TMProIcon();
  }
}

void ComponentLootBubble::OnUpdate() {
  ILooter* looter = VM();
  if (looter == nullptr) return;
  const float dt = GetWorld().Time().deltaTime;
  if (VisualAmount < Amount) {
    // Rearmed on each counting frame, so the timeout starts once the count has caught up.
    TimerValue = timeout;
    looter->LootBubbleVisible().SetValue(true);
    VisualAmount = CountTowards(VisualAmount, Amount, dt);
    label_.clear();
    label_ += RoundedText(VisualAmount);
    label_ += IconLabel;
    looter->LootBubbleLabel().Assign(label_);
  }
  TimerValue -= dt;
  if (TimerValue <= 0.0f) {
    // Both go back to 0 together; otherwise the next pick-up would continue the old count.
    Amount = 0.0f;
    VisualAmount = 0.0f;
    looter->LootBubbleVisible().SetValue(false);
  }
}

}  // namespace modules::looting
