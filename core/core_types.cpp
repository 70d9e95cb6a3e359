/*
 * Tells the content type registry which core components, assets and records exist and which of
 * their fields content may set. Each entry ties a quoted name to a C++ type or member pointer.
 * RegisterCoreTypes is the entry point: it runs the local helpers for bindings, settings, remote
 * references and ranges, then hands the same registry to the modules that register their own
 * types.
 */
#include "core/core_types.h"

#include "core/analytics/analytics_types.h"
#include "core/ez_tween/ez_tween_types.h"
#include "core/haptic/haptic_types.h"
#include "core/mvvm/view_models/activity_animation_label_canvas_types.h"
#include "core/mvvm/view_models/render_binding_types.h"

#include "core/mvvm/a_binding.h"
#include "core/mvvm/binding_checks.h"
#include "core/mvvm/bindings/sounds/model_bool_setting_toggle.h"
#include "core/mvvm/bindings/sounds/scriptable_setting.h"
#include "core/mvvm/view_models/bind_active.h"
#include "core/remote/dvr_reference.h"
#include "core/utils/float_range.h"
#include "core/utils/int_range.h"
#include "engine/content/type_registry.h"

namespace core {

namespace {

void RegisterMvvm(engine::TypeRegistry& registry) {
  using namespace core::mvvm;
  registry.Component<ABinding>("ABinding").Field("property", &ABinding::property);
  // Only `invert` is listed here, because `property` is registered once on ABinding, which is
  // named as the base.
  registry.Component<view_models::BindActive>("BindActive")
      .Base<ABinding>()
      .Field("invert", &view_models::BindActive::invert);
}

void RegisterSettings(engine::TypeRegistry& registry) {
  using namespace core::mvvm::bindings::sounds;
  registry.Asset<ScriptableBool>("ScriptableBool")
      .Field("initialValue", &ScriptableBool::initialValue);
  registry.Component<ModelBoolSettingToggle>("ModelBoolSettingToggle")
      .Field("setting", &ModelBoolSettingToggle::setting);
}

void RegisterRemote(engine::TypeRegistry& registry) {
  using namespace core::remote;
  // Each value type has a record of its own, and `name` is the one field registered for it.
  registry.Record<DvrReferenceBool>("DvrReferenceBool").Field("name", &DvrReferenceBool::name);
  registry.Record<DvrReferenceInt>("DvrReferenceInt").Field("name", &DvrReferenceInt::name);
  registry.Record<DvrReferenceDouble>("DvrReferenceDouble")
      .Field("name", &DvrReferenceDouble::name);
}

// Configuration ranges, shared by many modules.
void RegisterRanges(engine::TypeRegistry& registry) {
  registry.Record<utils::FloatRange>("FloatRange")
      .Field("min", &utils::FloatRange::min)
      .Field("max", &utils::FloatRange::max);
  registry.Record<utils::IntRange>("IntRange")
      .Field("min", &utils::IntRange::min)
      .Field("max", &utils::IntRange::max);
}

}  // namespace

// The registry is filled in place and nothing is returned, so call this before loading content
// that uses these names.
void RegisterCoreTypes(engine::TypeRegistry& registry) {
  RegisterMvvm(registry);
  // Follows RegisterMvvm, so ABinding and BindActive are already registered when the checks are
  // added.
  mvvm::AddBindingChecks(registry);
  RegisterSettings(registry);
  RegisterRemote(registry);
  RegisterRanges(registry);
  ez_tween::RegisterEzTweenTypes(registry);
  analytics::RegisterAnalyticsTypes(registry);
  haptic::RegisterHapticTypes(registry);
  mvvm::view_models::RegisterActivityAnimationLabelCanvasTypes(registry);
  mvvm::view_models::RegisterRenderBindingTypes(registry);
}

}  // namespace core
