/*
 * Carries a pooled item from being built to being given back. Build ties it to a definition and
 * resets its pose and visibility, Init puts it at a start point, and Remove returns it through
 * that definition. TweenRemove plays a shrinking flight first and ends in Remove.
 */
#include "modules/stacking/stackables/model_stackable.h"

#include "core/ez_tween/ez.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/utils/helper.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelStackable::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table()).Add("Visible", &ModelStackable::Visible);
  return table;
}

float ModelStackable::Weight() const {
  const StackableDefinition* definition = definition_.Get();
  return definition != nullptr ? definition->weight : 0.0f;
}

void ModelStackable::Build(StackableDefinition& definition) {
  definition_ = engine::Handle<StackableDefinition>(&definition);
  // A pooled item may come back shrunk by TweenRemove, so its scale is reset here.
  Tf().SetLocalScale(engine::kVec3One);
  Tf().SetRotation(engine::QuatIdentity());
  Visible.SetValue(true);
}

void ModelStackable::Init(const engine::Transform& spawnPoint) {
  Tf().SetPosition(spawnPoint.Position());
  Tf().SetRotation(spawnPoint.Rotation());
}

void ModelStackable::TweenRemove(const engine::Vec3& posTo, bool vibrate) {
  // The tween can outlive the item, so both callbacks hold a handle and do nothing once the item
  // is gone.
  const engine::Handle<ModelStackable> self(this);
  const engine::Vec3 start = Tf().Position();
  core::ez_tween::EZ::Spawn()
      ->Tween(kVanishSeconds,
              [self, start, posTo](const core::ez_tween::EZData& data) {
                ModelStackable* item = self.Get();
                if (item == nullptr) return;
                // As the eased value reaches 1 the scale reaches 1 - 0.5 = 0.5, so the item
                // vanishes at half size, not at zero.
                item->Tf().SetLocalScale(engine::kVec3One * (1.0f - 0.5f * data.BackIn()));
                item->Tf().SetPosition(
                    core::utils::Helper::LerpParabolic(start, posTo, data.QuadIn(), 1.0f));
              })
      .Call([self, vibrate] {
        ModelStackable* item = self.Get();
        if (item == nullptr) return;
        if (vibrate) {
          if (auto* haptic = core::haptic::ServiceKelHaptic::Container().Resolve(true).Get()) {
            haptic->Light();
          }
        }
        item->Remove();
      });
}

void ModelStackable::Remove() {
  if (const StackableDefinition* definition = definition_.Get()) {
    definition->Remove(*this);
    return;
  }
  // An item that was never built has no pool of its own.
  GetWorld().Destroy(Owner());
}

}  // namespace modules::stacking
