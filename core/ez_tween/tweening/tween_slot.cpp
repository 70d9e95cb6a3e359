/*
 * Makes the binding's queue on the first Get and hands out that same one afterwards.
 */
#include "core/ez_tween/tweening/tween_slot.h"

#include "core/ez_tween/ez.h"

namespace core::ez_tween::tweening {

EZQueue& TweenSlot::Get() {
  if (!queue_) queue_ = EZ::Spawn();
  return *queue_;
}

}  // namespace core::ez_tween::tweening
