#pragma once

#include "core/ez_tween/animation_curve.h"
#include "core/ez_tween/ez_queue.h"
#include "core/mvvm/kel_behaviour.h"

namespace core::ez_tween::commons {

// An endless scale-and-spin loop drawn with curves, running while the component is enabled.
// Rotation curves are in turns.
class EZLoop : public mvvm::KelBehaviour {
 public:
  // Configuration.
  float duration = 1.0f;
  AnimationCurve scaleX = AnimationCurve::Constant(1.0f);
  AnimationCurve scaleY = AnimationCurve::Constant(1.0f);
  AnimationCurve scaleZ = AnimationCurve::Constant(1.0f);
  AnimationCurve rotX = AnimationCurve::Constant(0.0f);
  AnimationCurve rotY = AnimationCurve::Constant(0.0f);
  AnimationCurve rotZ = AnimationCurve::Constant(0.0f);

  const EZQueuePtr& Sequence() const { return _sequence; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply(float t);

  EZQueuePtr _sequence;
};

}  // namespace core::ez_tween::commons
