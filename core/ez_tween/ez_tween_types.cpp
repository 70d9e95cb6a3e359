/*
 * Tells the type registry the name and fields of each curve record, of the loop component and of
 * the tween bindings, pairing a string with a member pointer. RegisterEzTweenTypes() is the entry
 * point and runs the three helpers in turn. The strings are separate from the C++ names, so
 * renaming a member does not change the name registered for it.
 */
#include "core/ez_tween/ez_tween_types.h"

#include "core/ez_tween/animation_curve.h"
#include "core/ez_tween/commons/ez_loop.h"
#include "core/ez_tween/tweening/bind_toggle_rotator.h"
#include "core/ez_tween/tweening/bind_tween_bounce.h"
#include "core/ez_tween/tweening/bind_tween_bounce_int.h"
#include "core/ez_tween/tweening/bind_tween_bounce_scale_rotate.h"
#include "core/ez_tween/tweening/bind_tween_drop.h"
#include "core/ez_tween/tweening/bind_tween_scale.h"
#include "core/ez_tween/tweening/bind_tween_toggle_angle.h"
#include "core/ez_tween/tweening/bind_tween_toggle_scale.h"
#include "core/ez_tween/tweening/bind_tween_translate.h"
#include "core/ez_tween/tweening/bind_tween_trs.h"
#include "core/mvvm/a_binding.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"

namespace core::ez_tween {

namespace {

// Both are records, not components: they are values inside a component's fields, such as xCurve of
// BindTweenScale.
void RegisterCurves(engine::TypeRegistry& registry) {
  registry.Record<Keyframe>("Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
  registry.Record<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys);
}

void RegisterLoop(engine::TypeRegistry& registry) {
  using commons::EZLoop;
  // Only the duration carries a check; the scale and rotation fields are registered without one.
  registry.Component<EZLoop>("EZLoop")
      .Field("duration", &EZLoop::duration, engine::checks::NotNegative<float>())
      .Field("scaleX", &EZLoop::scaleX)
      .Field("scaleY", &EZLoop::scaleY)
      .Field("scaleZ", &EZLoop::scaleZ)
      .Field("rotX", &EZLoop::rotX)
      .Field("rotY", &EZLoop::rotY)
      .Field("rotZ", &EZLoop::rotZ);
}

// Each binding names ABinding as its base, although its class derives from ABindingData or
// ABindingCommand. Running state, such as a tween slot or group, is not registered.
void RegisterBindings(engine::TypeRegistry& registry) {
  using namespace tweening;
  using mvvm::ABinding;
  registry.Component<BindToggleRotator>("BindToggleRotator")
      .Base<ABinding>()
      .Field("eulerStep", &BindToggleRotator::eulerStep);
  registry.Component<BindTweenBounce>("BindTweenBounce").Base<ABinding>();
  // The underscore is part of the registered name, so it must stay in the string.
  registry.Component<BindTweenBounceInt>("BindTweenBounceInt")
      .Base<ABinding>()
      .Field("_condition", &BindTweenBounceInt::_condition);
  // The spin time is a constant of the class, so the effect is the one setting here.
  registry.Component<BindTweenBounceScaleRotate>("BindTweenBounceScaleRotate")
      .Base<ABinding>()
      .Field("fx", &BindTweenBounceScaleRotate::fx);
  registry.Component<BindTweenDrop>("BindTweenDrop")
      .Base<ABinding>()
      .Field("fx", &BindTweenDrop::fx);
  registry.Component<BindTweenScale>("BindTweenScale")
      .Base<ABinding>()
      .Field("duration", &BindTweenScale::duration, engine::checks::NotNegative<float>())
      .Field("xCurve", &BindTweenScale::xCurve)
      .Field("yCurve", &BindTweenScale::yCurve)
      .Field("zCurve", &BindTweenScale::zCurve);
  // Both targets start at zero angles in the class.
  registry.Component<BindTweenToggleAngle>("BindTweenToggleAngle")
      .Base<ABinding>()
      .Field("duration", &BindTweenToggleAngle::duration, engine::checks::NotNegative<float>())
      .Field("onTrue", &BindTweenToggleAngle::onTrue)
      .Field("onFalse", &BindTweenToggleAngle::onFalse);
  // The class starts onTrue at scale 1 and onFalse at 0, so the untouched pair shows and hides the
  // object.
  registry.Component<BindTweenToggleScale>("BindTweenToggleScale")
      .Base<ABinding>()
      .Field("duration", &BindTweenToggleScale::duration, engine::checks::NotNegative<float>())
      .Field("onTrue", &BindTweenToggleScale::onTrue)
      .Field("onFalse", &BindTweenToggleScale::onFalse);
  registry.Component<BindTweenTranslate>("BindTweenTranslate")
      .Base<ABinding>()
      .Field("duration", &BindTweenTranslate::duration, engine::checks::NotNegative<float>())
      .Field("xCurve", &BindTweenTranslate::xCurve)
      .Field("yCurve", &BindTweenTranslate::yCurve)
      .Field("zCurve", &BindTweenTranslate::zCurve);
  // In the class the position and rotation curves start at constant 0 and the scale curves at
  // constant 1, so untouched curves place the object at its parent's origin, unrotated and at
  // scale 1.
  registry.Component<BindTweenTRS>("BindTweenTRS")
      .Base<ABinding>()
      .Field("duration", &BindTweenTRS::duration, engine::checks::NotNegative<float>())
      .Field("xPos", &BindTweenTRS::xPos)
      .Field("yPos", &BindTweenTRS::yPos)
      .Field("zPos", &BindTweenTRS::zPos)
      .Field("xRot", &BindTweenTRS::xRot)
      .Field("yRot", &BindTweenTRS::yRot)
      .Field("zRot", &BindTweenTRS::zRot)
      .Field("xScale", &BindTweenTRS::xScale)
      .Field("yScale", &BindTweenTRS::yScale)
      .Field("zScale", &BindTweenTRS::zScale);
}

}  // namespace

void RegisterEzTweenTypes(engine::TypeRegistry& registry) {
  // The curve records go in before the bindings whose fields hold curves.
  RegisterCurves(registry);
  RegisterLoop(registry);
  RegisterBindings(registry);
}

}  // namespace core::ez_tween
