/*
 * Finds a canvas's root and derives its size in canvas units from the screen. The outermost canvas
 * up the parent chain is the root, and its scale factor also applies to the canvases nested below
 * it. The size is divided by that factor, which is why the setter accepts only finite values above
 * 0.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
  const GameObject* parent = Owner().Parent();
  return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  for (const GameObject* o = Owner().Parent(); o != nullptr; o = o->Parent()) {
    // Goes on after a match, so the highest canvas wins over nearer ones.
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  return *root;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  return &root == this ? scaleFactor_ : root.scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // Returns without a warning: while nested, a canvas takes its factor from the root and its own
  // would go unread.
  if (!IsRootCanvas()) return;
  // The negated comparison also catches NaN, for which a plain "factor <= 0" would be false.
  if (!(factor > 0.0f) || !std::isfinite(factor)) {
    Log::Warning(fmt::format("Canvas scale factor {} ignored: it must be above 0", factor),
                 Owner().Path());
    return;
  }
  scaleFactor_ = factor;
}

// There is one display; a canvas aimed at another one draws on it too.
Vec2 Canvas::RenderingSize() const {
  const Screen& screen = GetWorld().GetScreen();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

Vec2 Canvas::CanvasSize() const {
  // A 1080 by 2340 screen at factor 2 gives 540 by 1170.
  return RenderingSize() / ScaleFactor();
}

void Canvas::RegisterType(TypeRegistry& registry) {
  registry.Enum<RenderMode>("RenderMode")
      .Value("ScreenSpaceOverlay", RenderMode::kScreenSpaceOverlay)
      .Value("ScreenSpaceCamera", RenderMode::kScreenSpaceCamera)
      .Value("WorldSpace", RenderMode::kWorldSpace);
  registry.Component<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("sortingLayerName", &Canvas::sortingLayerName_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("targetDisplay", &Canvas::targetDisplay_);
}

}  // namespace engine
