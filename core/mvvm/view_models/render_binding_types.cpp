/*
 * Describes the render bindings to the type registry: the name, the ABinding base and the
 * configuration fields of each component. RegisterRenderBindingTypes is the one entry point and
 * runs the group functions in turn, starting with the comparison and gradient types that fields of
 * later components use. Those shared types are looked up before they are added, while the
 * components are added without a look-up. A field that a binding gains in its header is not known
 * to the registry until it is added here too.
 */
#include "core/mvvm/view_models/render_binding_types.h"

#include <typeinfo>

#include "core/ez_tween/gradient.h"
#include "core/mvvm/a_binding.h"
#include "core/mvvm/comparsion_mode.h"
#include "core/mvvm/view_models/mesh/bind_blend_shape.h"
#include "core/mvvm/view_models/mesh/bind_mesh.h"
#include "core/mvvm/view_models/mesh/bind_mesh_color.h"
#include "core/mvvm/view_models/mesh/bind_mesh_material.h"
#include "core/mvvm/view_models/mesh/bind_skinned_material.h"
#include "core/mvvm/view_models/mesh/bind_skinned_material_int.h"
#include "core/mvvm/view_models/mesh/bind_skinned_mesh.h"
#include "core/mvvm/view_models/mesh/bind_skinned_mesh_color.h"
#include "core/mvvm/view_models/particles/bind_particle_active.h"
#include "core/mvvm/view_models/particles/bind_particle_active_compare.h"
#include "core/mvvm/view_models/particles/bind_particle_bool_one_shot.h"
#include "core/mvvm/view_models/particles/bind_particle_color.h"
#include "core/mvvm/view_models/particles/bind_particle_int_one_shot.h"
#include "core/mvvm/view_models/particles/bind_particle_one_shot.h"
#include "core/mvvm/view_models/unity_image/bind_image.h"
#include "core/mvvm/view_models/unity_image/bind_image_click.h"
#include "core/mvvm/view_models/unity_sprite_renderer/bind_sprite_fill.h"
#include "core/mvvm/view_models/unity_sprite_renderer/bind_sprite_renderer.h"
#include "engine/content/type_registry.h"

namespace core::mvvm::view_models {

namespace {

// Shared with other registrations that may come first.
void RegisterShared(engine::TypeRegistry& registry) {
  // Checked apart from the gradient types below, since either set may already be registered
  // without the other.
  if (registry.FindEnum(typeid(ComparsionMode)) == nullptr) {
    registry.Enum<ComparsionMode>("ComparsionMode")
        .Value("Exact", ComparsionMode::Exact)
        .Value("Min", ComparsionMode::Min)
        .Value("Max", ComparsionMode::Max);
  }
  using namespace ez_tween;
  // This one check on Gradient stands for the four gradient types that follow, so a registration
  // that adds Gradient first has to add its mode and both key records too. As an early return it
  // also skips anything appended to the end of this function.
  if (registry.FindByType(typeid(Gradient)) != nullptr) return;
  registry.Enum<GradientMode>("GradientMode")
      .Value("Blend", GradientMode::Blend)
      .Value("Fixed", GradientMode::Fixed);
  registry.Record<GradientColorKey>("GradientColorKey")
      .Field("color", &GradientColorKey::color)
      .Field("time", &GradientColorKey::time);
  registry.Record<GradientAlphaKey>("GradientAlphaKey")
      .Field("alpha", &GradientAlphaKey::alpha)
      .Field("time", &GradientAlphaKey::time);
  // Comes after the mode enum and the two key records, the types it is built from.
  registry.Record<Gradient>("Gradient")
      .Field("colorKeys", &Gradient::colorKeys)
      .Field("alphaKeys", &Gradient::alphaKeys)
      .Field("mode", &Gradient::mode);
}

// A binding listed without Field calls contributes only its name and its base.
void RegisterMesh(engine::TypeRegistry& registry) {
  using namespace mesh;
  registry.Component<BindBlendShape>("BindBlendShape")
      .Base<ABinding>()
      .Field("index", &BindBlendShape::index)
      .Field("minValue", &BindBlendShape::minValue)
      .Field("maxValue", &BindBlendShape::maxValue);
  registry.Component<BindMesh>("BindMesh").Base<ABinding>();
  registry.Component<BindMeshColor>("BindMeshColor")
      .Base<ABinding>()
      .Field("matIndex", &BindMeshColor::matIndex);
  registry.Component<BindMeshMaterial>("BindMeshMaterial").Base<ABinding>();
  registry.Component<BindSkinnedMaterial>("BindSkinnedMaterial").Base<ABinding>();
  registry.Component<BindSkinnedMesh>("BindSkinnedMesh").Base<ABinding>();
  registry.Component<BindSkinnedMeshColor>("BindSkinnedMeshColor")
      .Base<ABinding>()
      .Field("matIndex", &BindSkinnedMeshColor::matIndex);
  registry.Component<BindSkinnedMaterialInt>("BindSkinnedMaterialInt")
      .Base<ABinding>()
      .Field("levels", &BindSkinnedMaterialInt::levels);
}

// The one-shot bindings here share the `fx` template field. Left unset, it makes PlayOneShotHere
// return without playing anything.
void RegisterParticles(engine::TypeRegistry& registry) {
  using namespace particles;
  registry.Component<BindParticleActive>("BindParticleActive")
      .Base<ABinding>()
      .Field("invert", &BindParticleActive::invert);
  registry.Component<BindParticleActiveFloat>("BindParticleActiveFloat")
      .Base<ABinding>()
      .Field("mode", &BindParticleActiveFloat::mode)
      .Field("condition", &BindParticleActiveFloat::condition);
  registry.Component<BindParticleActiveInt>("BindParticleActiveInt")
      .Base<ABinding>()
      .Field("mode", &BindParticleActiveInt::mode)
      .Field("condition", &BindParticleActiveInt::condition);
  // `condition` is false by default, so a component with only `fx` set plays when the flag is
  // cleared, not when it is set.
  registry.Component<BindParticleBoolOneShot>("BindParticleBoolOneShot")
      .Base<ABinding>()
      .Field("fx", &BindParticleBoolOneShot::fx)
      .Field("condition", &BindParticleBoolOneShot::condition);
  registry.Component<BindParticleColor>("BindParticleColor").Base<ABinding>();
  // `colorRange` is evaluated at the raw bound value, which the binding does not scale or clamp
  // first.
  registry.Component<BindParticleGradient>("BindParticleGradient")
      .Base<ABinding>()
      .Field("colorRange", &BindParticleGradient::colorRange);
  // With the defaults, Exact and 0, the effect plays for the value 0 only. `mode` is a
  // ComparsionMode, one of the enum values described in RegisterShared.
  registry.Component<BindParticleIntOneShot>("BindParticleIntOneShot")
      .Base<ABinding>()
      .Field("fx", &BindParticleIntOneShot::fx)
      .Field("mode", &BindParticleIntOneShot::mode)
      .Field("condition", &BindParticleIntOneShot::condition);
  registry.Component<BindParticleOneShot>("BindParticleOneShot")
      .Base<ABinding>()
      .Field("fx", &BindParticleOneShot::fx);
}

void RegisterImage(engine::TypeRegistry& registry) {
  using namespace unity_image;
  // The click bindings derive from AImageClick over a command or data base, yet the base named
  // here is ABinding itself. The template layers in between are not registered, and the pressed
  // and released tints are constants, so they do not appear as fields.
  registry.Component<BindImageClick>("BindImageClick").Base<ABinding>();
  registry.Component<BindImageClickArgInt>("BindImageClickArgInt")
      .Base<ABinding>()
      .Field("arg", &BindImageClickArgInt::arg);
  // `targetValue` is false by default, so an unconfigured click clears the flag, and repeated
  // clicks set the same value again.
  registry.Component<BindImageClickBoolSet>("BindImageClickBoolSet")
      .Base<ABinding>()
      .Field("targetValue", &BindImageClickBoolSet::targetValue);
  registry.Component<BindImageClickBoolToggle>("BindImageClickBoolToggle").Base<ABinding>();
  registry.Component<BindImageColor>("BindImageColor").Base<ABinding>();
  registry.Component<BindImageColorGradient>("BindImageColorGradient")
      .Base<ABinding>()
      .Field("gradient", &BindImageColorGradient::gradient);
  // Both colours default to white, so the toggle makes no visible difference until at least one is
  // configured.
  registry.Component<BindImageColorToggle>("BindImageColorToggle")
      .Base<ABinding>()
      .Field("onTrue", &BindImageColorToggle::onTrue)
      .Field("onFalse", &BindImageColorToggle::onFalse);
  registry.Component<BindImageContent>("BindImageContent").Base<ABinding>();
  registry.Component<BindImageFill>("BindImageFill").Base<ABinding>();
  // These fields are whole sprites, but the binding passes only their names on to the image.
  // BindSpriteRendererToggle below hands the entire sprite to its renderer.
  registry.Component<BindImageToggle>("BindImageToggle")
      .Base<ABinding>()
      .Field("onTrue", &BindImageToggle::onTrue)
      .Field("onFalse", &BindImageToggle::onFalse);
}

void RegisterSpriteRenderer(engine::TypeRegistry& registry) {
  using namespace unity_sprite_renderer;
  registry.Component<BindSpriteColor>("BindSpriteColor").Base<ABinding>();
  registry.Component<BindSpriteRendererColorGradient>("BindSpriteRendererColorGradient")
      .Base<ABinding>()
      .Field("gradient", &BindSpriteRendererColorGradient::gradient);
  registry.Component<BindSpriteRendererContent>("BindSpriteRendererContent").Base<ABinding>();
  registry.Component<BindSpriteRendererToggle>("BindSpriteRendererToggle")
      .Base<ABinding>()
      .Field("onTrue", &BindSpriteRendererToggle::onTrue)
      .Field("onFalse", &BindSpriteRendererToggle::onFalse);
  // `invert` fills by 1 − value: a value of 0.25 gives an arc of 90°, and 270° with `invert` set.
  registry.Component<BindSpriteFill>("BindSpriteFill")
      .Base<ABinding>()
      .Field("invert", &BindSpriteFill::invert);
}

}  // namespace

// The shared types go first because component fields below are of those types, such as `mode` of
// BindParticleIntOneShot and `gradient` of BindImageColorGradient.
void RegisterRenderBindingTypes(engine::TypeRegistry& registry) {
  RegisterShared(registry);
  RegisterMesh(registry);
  RegisterParticles(registry);
  RegisterImage(registry);
  RegisterSpriteRenderer(registry);
}

}  // namespace core::mvvm::view_models
