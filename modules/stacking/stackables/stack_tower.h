#pragma once

#include <span>
#include <vector>

#include "core/ez_tween/ez.h"
#include "core/utils/helper.h"
#include "engine/math/math_util.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::stacking::tower {

// What carried towers share (the player's stack, a customer's cart): the items stand on
// one another above an anchor, sway as it moves, and fly in along a short arc.
using Items = std::vector<engine::Handle<ModelStackable>>;

// The sum of the heights of the items that are alive.
float Height(const Items& items);

// Whether a tower carrying `totalWeight` (items in flight included) takes one more item
// of `weight` within `capacity`: an almost empty tower takes anything, so one heavy item
// can always be carried.
inline bool CanTake(float totalWeight, float weight, int capacity) {
  return totalWeight < 1.0f || totalWeight + weight <= static_cast<float>(capacity);
}

// Where an item of `itemHeight` lands on top of the tower.
engine::Vec3 Top(const engine::Transform& base, const Items& items, float itemHeight);

// Moves each item's smoothed slot toward its place in the tower: higher items follow
// more slowly, so the tower sways; flat items follow at once.
void LayOut(const engine::Transform& base, const Items& items, std::span<engine::Vec3> slots,
            float deltaTime, float lerpForce);

// Flies `item` onto the holder's tower in `seconds`: a parabola toward the top asked anew
// every frame (the carrier keeps moving), turning to the anchor, growing from nothing.
// Then `holder->Land(item)`; an item whose holder is gone goes back to its pool.
template <class Holder>
void FlyOnto(const engine::Handle<Holder>& holder, ModelStackable& stackable, float seconds) {
  const engine::Handle<ModelStackable> item(&stackable);
  const engine::Vec3 start = stackable.Tf().Position();
  const engine::Quat startRotation = stackable.Tf().Rotation();
  core::ez_tween::EZ::Spawn()
      ->Tween(seconds,
              [holder, item, start, startRotation](const core::ez_tween::EZData& data) {
                Holder* target = holder.Get();
                ModelStackable* flying = item.Get();
                if (target == nullptr || flying == nullptr) return;
                flying->Tf().SetPosition(core::utils::Helper::LerpParabolic(
                    start, target->TopPoint(flying->height), data.QuadOutIn(), 2.0f));
                flying->Tf().SetRotation(
                    engine::Nlerp(startRotation, target->AnchorTf().Rotation(), data.Linear));
                flying->Tf().SetLocalScale(engine::kVec3One * data.BackOut());
              })
      .Call([holder, item] {
        if (Holder* target = holder.Get()) {
          target->Land(item);
        } else if (ModelStackable* orphan = item.Get()) {
          orphan->Remove();
        }
      });
}

}  // namespace modules::stacking::tower
