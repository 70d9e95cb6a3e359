/*
 * Writes the clamped value into one axis of the local scale, then sets the active state from it.
 */
#include "core/mvvm/view_models/bind_fill_scale.h"

#include <algorithm>

#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"

namespace core::mvvm::view_models {

void BindFillScale::OnValue(const float& value) {
  const float fill = std::clamp(value, 0.0f, 1.0f);
  engine::Vec3 scale = Tf().LocalScale();
  // With length 4, a value of 0.5 gives 2.
  scale[std::clamp(axis, 0, 2)] = fill * length;
  Tf().SetLocalScale(scale);
  Owner().SetActive(fill > 0.0f);
}

}  // namespace core::mvvm::view_models
