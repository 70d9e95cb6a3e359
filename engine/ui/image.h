#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/ui/graphic.h"

namespace engine {

class TypeRegistry;

// A sprite on the canvas, whole or partly filled (bars, radial timers).
class Image final : public Graphic {
 public:
  enum class Type { kSimple, kSliced, kTiled, kFilled };
  enum class FillMethod { kHorizontal, kVertical, kRadial90, kRadial180, kRadial360 };

  // The sprite by name; empty draws a plain rectangle of the colour.
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  // The drawn part of a filled image, kept in [0, 1] (content writes the field directly).
  float FillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
  void SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  }

  static void RegisterType(TypeRegistry& registry);

 private:
  std::string sprite_;
  Type type_ = Type::kSimple;
  FillMethod fillMethod_ = FillMethod::kRadial360;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  bool preserveAspect_ = false;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
