#pragma once

#include <algorithm>
#include <cmath>

#include "engine/objects/component.h"

namespace engine {

class GameObject;
class TypeRegistry;

// Fades and locks a whole branch of the canvas at once.
class CanvasGroup final : public Component {
 public:
  // Content writes the field directly, so the range is kept here as well.
  float Alpha() const { return std::clamp(alpha_, 0.0f, 1.0f); }
  void SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  // Groups above this one no longer count below it.
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // What the enabled groups on `object` and above it make of it.
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);

  static void RegisterType(TypeRegistry& registry);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
