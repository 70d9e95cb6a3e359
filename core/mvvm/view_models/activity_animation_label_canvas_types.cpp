/*
 * Declares a set of bindings to the engine's type registry, each with ABinding as its base and its
 * configurable members under text names. One public function runs a helper per group, and the
 * shared comparison types go first so that they are known before any binding's fields are
 * declared. Those shared types are looked up before being declared, while the bindings are
 * declared without a lookup. Nothing is kept here: the registry passed in holds the whole result.
 */
#include "core/mvvm/view_models/activity_animation_label_canvas_types.h"

#include "core/mvvm/a_binding.h"
#include "core/mvvm/comparsion_mode.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_bool.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_float.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_integer.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_trigger.h"
#include "core/mvvm/view_models/animation/bind_animator_ik_goal.h"
#include "core/mvvm/view_models/animation/bind_animator_ik_look.h"
#include "core/mvvm/view_models/bind_active_float.h"
#include "core/mvvm/view_models/bind_active_float_range.h"
#include "core/mvvm/view_models/bind_active_int.h"
#include "core/mvvm/view_models/bind_active_int_range.h"
#include "core/mvvm/view_models/bind_active_scale.h"
#include "core/mvvm/view_models/bind_camera_layer_mask.h"
#include "core/mvvm/view_models/bind_fill_scale.h"
#include "core/mvvm/view_models/bind_layout_element_exclude.h"
#include "core/mvvm/view_models/bind_layout_group_enabled.h"
#include "core/mvvm/view_models/bind_scroll_rect_enabled.h"
#include "core/mvvm/view_models/label/bind_label.h"
#include "core/mvvm/view_models/label/bind_label_color.h"
#include "core/mvvm/view_models/unity_canvas/bind_canvas.h"
#include "core/mvvm/view_models/unity_canvas/bind_canvas_translate.h"
#include "core/utils/comparison_range.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"

namespace core::mvvm::view_models {

namespace {

// Other bindings and quests are configured with the same comparison settings; whoever
// registers first declares them.
void RegisterComparisons(engine::TypeRegistry& registry) {
  // The lookup goes by C++ type, not by text name, so an earlier declaration counts whatever name
  // it was given.
  if (registry.FindEnum(typeid(ComparsionMode)) == nullptr) {
    registry.Enum<ComparsionMode>("ComparsionMode")
        .Value("Exact", ComparsionMode::Exact)
        .Value("Min", ComparsionMode::Min)
        .Value("Max", ComparsionMode::Max);
  }
  using utils::ComparisonRange;
  // Each instantiation of the range template is a type of its own, so each has its own lookup: the
  // float record may already be there while the int one is not.
  if (registry.FindByType(typeid(ComparisonRange<float>)) == nullptr) {
    registry.Record<ComparisonRange<float>>("ComparisonRangeFloat")
        .Field("min", &ComparisonRange<float>::min)
        .Field("max", &ComparisonRange<float>::max)
        .Field("invert", &ComparisonRange<float>::invert);
  }
  // Has the same three fields as the float record but needs a text name of its own, since both
  // live in one registry.
  if (registry.FindByType(typeid(ComparisonRange<int>)) == nullptr) {
    registry.Record<ComparisonRange<int>>("ComparisonRangeInt")
        .Field("min", &ComparisonRange<int>::min)
        .Field("max", &ComparisonRange<int>::max)
        .Field("invert", &ComparisonRange<int>::invert);
  }
}

// Each statement opens one component, and the base and fields chained after it belong to that
// component alone. A new configurable member has to be added to its chain here to be registered.
void RegisterActivity(engine::TypeRegistry& registry) {
  registry.Component<BindActiveFloat>("BindActiveFloat")
      .Base<ABinding>()
      .Field("mode", &BindActiveFloat::mode)
      .Field("condition", &BindActiveFloat::condition);
  // Unlike BindActiveFloat, this registers no mode, only the condition.
  registry.Component<BindActiveFloatRange>("BindActiveFloatRange")
      .Base<ABinding>()
      .Field("condition", &BindActiveFloatRange::condition);
  registry.Component<BindActiveInt>("BindActiveInt")
      .Base<ABinding>()
      .Field("mode", &BindActiveInt::mode)
      .Field("condition", &BindActiveInt::condition);
  registry.Component<BindActiveIntRange>("BindActiveIntRange")
      .Base<ABinding>()
      .Field("condition", &BindActiveIntRange::condition);
  // Only duration is checked: NotNegative lets 0 through but not -0.5. The other fields are
  // registered without a check.
  registry.Component<BindActiveScale>("BindActiveScale")
      .Base<ABinding>()
      .Field("invert", &BindActiveScale::invert)
      .Field("duration", &BindActiveScale::duration, engine::checks::NotNegative<float>())
      .Field("fxShow", &BindActiveScale::fxShow)
      .Field("fxHide", &BindActiveScale::fxHide);
  // Both fields are bounded. Positive is stricter than the NotNegative used for a duration: a
  // length of 0 is refused as well.
  registry.Component<BindFillScale>("BindFillScale")
      .Base<ABinding>()
      .Field("axis", &BindFillScale::axis, engine::checks::UpTo(2))
      .Field("length", &BindFillScale::length, engine::checks::Positive<float>());
  registry.Component<BindCameraLayerMask>("BindCameraLayerMask")
      .Base<ABinding>()
      .Field("onTrue", &BindCameraLayerMask::onTrue)
      .Field("onFalse", &BindCameraLayerMask::onFalse);
  registry.Component<BindLayoutElementExclude>("BindLayoutElementExclude")
      .Base<ABinding>()
      .Field("invert", &BindLayoutElementExclude::invert);
  // This binding and the next add no fields of their own, so the type name and the base are the
  // whole registration.
  registry.Component<BindLayoutGroupEnabled>("BindLayoutGroupEnabled").Base<ABinding>();
  registry.Component<BindScrollRectEnabled>("BindScrollRectEnabled").Base<ABinding>();
}

// The bool, float, integer and trigger bindings share one shape, a single parameter field; the two
// IK bindings have their own fields. The text names leave out the animation namespace that the
// using directive brings in.
void RegisterAnimation(engine::TypeRegistry& registry) {
  using namespace animation;
  registry.Component<BindAnimatorBindBool>("BindAnimatorBindBool")
      .Base<ABinding>()
      .Field("parameter", &BindAnimatorBindBool::parameter);
  registry.Component<BindAnimatorBindFloat>("BindAnimatorBindFloat")
      .Base<ABinding>()
      .Field("parameter", &BindAnimatorBindFloat::parameter);
  registry.Component<BindAnimatorBindInteger>("BindAnimatorBindInteger")
      .Base<ABinding>()
      .Field("parameter", &BindAnimatorBindInteger::parameter);
  registry.Component<BindAnimatorBindTrigger>("BindAnimatorBindTrigger")
      .Base<ABinding>()
      .Field("parameter", &BindAnimatorBindTrigger::parameter);
  registry.Component<BindAnimatorIKGoal>("BindAnimatorIKGoal")
      .Base<ABinding>()
      .Field("goal", &BindAnimatorIKGoal::goal)
      .Field("target", &BindAnimatorIKGoal::target);
  registry.Component<BindAnimatorIKLook>("BindAnimatorIKLook")
      .Base<ABinding>()
      .Field("lookWeight", &BindAnimatorIKLook::lookWeight);
}

void RegisterLabel(engine::TypeRegistry& registry) {
  using namespace label;
  registry.Component<BindLabel>("BindLabel").Base<ABinding>().Field("mask", &BindLabel::mask);
  registry.Component<BindLabelColor>("BindLabelColor").Base<ABinding>();
}

void RegisterCanvas(engine::TypeRegistry& registry) {
  using namespace unity_canvas;
  registry.Component<BindCanvas>("BindCanvas").Base<ABinding>();
  // The text keys repeat the member names exactly, down to the underscore of _window. They are
  // separate strings, so renaming a member does not change its key. Only duration carries a check,
  // which again admits 0.
  registry.Component<BindCanvasTranslate>("BindCanvasTranslate")
      .Base<ABinding>()
      .Field("duration", &BindCanvasTranslate::duration, engine::checks::NotNegative<float>())
      .Field("offPos", &BindCanvasTranslate::offPos)
      .Field("offScale", &BindCanvasTranslate::offScale)
      .Field("curve", &BindCanvasTranslate::curve)
      .Field("_window", &BindCanvasTranslate::_window);
}

}  // namespace

// The entry point for all the groups above. ABinding is named as a base throughout but is not
// itself registered by these calls. The comparison step may find its types already declared and
// then adds nothing.
void RegisterActivityAnimationLabelCanvasTypes(engine::TypeRegistry& registry) {
  RegisterComparisons(registry);
  RegisterActivity(registry);
  RegisterAnimation(registry);
  RegisterLabel(registry);
  RegisterCanvas(registry);
}

}  // namespace core::mvvm::view_models
