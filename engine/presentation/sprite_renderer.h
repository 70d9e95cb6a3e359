/*
 * Adds a picture, a tint, two flip flags and a sorting number to the material slots of a renderer.
 * The setters store what they are given without checks.
 */
#pragma once

#include "engine/math/color.h"
#include "engine/presentation/renderer.h"
#include "engine/presentation/sprite.h"

namespace engine {

class TypeRegistry;

// Draws a sprite in the scene (not on the canvas), tinted by its colour.
class SpriteRenderer final : public Renderer {
 public:
  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  const Color& GetColor() const { return color_; }
  // Kept apart from the material's own colour, so tinting one sprite needs no material copy.
  void SetColor(const Color& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  int SortingOrder() const { return sortingOrder_; }
  // Takes the whole int range, negative orders included.
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  static void RegisterType(TypeRegistry& registry);

 private:
  Sprite sprite_;
  Color color_ = kColorWhite;
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine
