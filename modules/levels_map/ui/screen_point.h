#pragma once

#include "engine/math/vec.h"
#include "engine/presentation/camera.h"
#include "engine/ui/rect_transform.h"

namespace modules::levels_map::ui {

// Where a world point shows on the screen through `camera`, in pixels.
engine::Vec2 ScreenPointOf(const engine::Camera& camera, const engine::Vec3& world);
// Puts an interface element's pivot on a screen point, whatever its canvas's scale.
void PlaceAtScreenPoint(engine::RectTransform& rect, const engine::Vec2& screen);
// The screen point of an element's pivot.
engine::Vec2 ScreenPointOf(const engine::RectTransform& rect);

}  // namespace modules::levels_map::ui
