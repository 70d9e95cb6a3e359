#pragma once

#include <string>
#include <utility>

#include "engine/math/vec.h"
#include "engine/objects/component.h"

namespace engine {

class TypeRegistry;

enum class RenderMode { kScreenSpaceOverlay, kScreenSpaceCamera, kWorldSpace };

// The root of a user-interface tree: how it is drawn and how many pixels one unit of its
// elements takes. A canvas inside another one draws with its root's scale factor.
class Canvas final : public Component {
 public:
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  int TargetDisplay() const { return targetDisplay_; }
  void SetTargetDisplay(int display) { targetDisplay_ = display; }

  // The root canvas's factor for a nested canvas.
  float ScaleFactor() const;
  // Only a root canvas keeps a factor; it must be positive and finite (else it is
  // reported and ignored).
  void SetScaleFactor(float factor);
  // The factor this canvas keeps itself (a nested canvas's is not used).
  float OwnScaleFactor() const { return scaleFactor_; }

  // No canvas above it.
  bool IsRootCanvas() const;
  const Canvas& RootCanvas() const;
  // Pixels of the display it draws on.
  Vec2 RenderingSize() const;
  // Its area in element units: the display's pixels over the scale factor.
  Vec2 CanvasSize() const;

  // The scale factor is left out of content: the scaler or code sets it.
  static void RegisterType(TypeRegistry& registry);

 private:
  RenderMode renderMode_ = RenderMode::kScreenSpaceOverlay;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  float planeDistance_ = 100.0f;
  int targetDisplay_ = 0;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
