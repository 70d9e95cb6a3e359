/*
 * Works on products that the conveyor hands over, one bake stage per station, and manages the
 * station's look. The conveyor calls Tick for each product on the belt every frame and Forward
 * once at its end; both leave unbuilt stations and finished stages alone. Apart from that,
 * OnUpdate derives the shown look from the chosen and the previewed one.
 */
#include "modules/conveyor/stackable_upgrader.h"

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/observable_utils.h"
#include "engine/world/world.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"

namespace modules::conveyor {

namespace {

using core::mvvm::ObservableCommand;
using core::mvvm::ObservableData;

}  // namespace

const core::mvvm::PropertyTable& StackableUpgrader::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ProgressionBuilding::Table())
          .Add("IsWorking", &StackableUpgrader::IsWorking)
          .AddGetter<StackableUpgrader, ObservableData<int>>(
              "SkinId", [](StackableUpgrader& u) { return &u.SkinId(); })
          .AddGetter<StackableUpgrader, ObservableData<int>>(
              "SkinPreview", [](StackableUpgrader& u) { return &u.SkinPreview(); })
          .AddGetter<StackableUpgrader, ObservableData<int>>(
              "SkinDisplay", [](StackableUpgrader& u) { return &u.SkinDisplay(); })
          .AddGetter<StackableUpgrader, ObservableCommand<int>>(
              "BtnPreview", [](StackableUpgrader& u) { return &u.BtnPreview(); })
          .AddGetter<StackableUpgrader, ObservableCommand<>>(
              "AnyPreviewButtonClicked",
              [](StackableUpgrader& u) { return &u.AnyPreviewButtonClicked(); });
  return table;
}

core::dependency_management::EntitySet<progression::ISkinnable>& StackableUpgrader::Set() {
  return core::dependency_management::KelLocator::Set<progression::ISkinnable>();
}

engine::Handle<progression::ISkinnable> StackableUpgrader::Self() {
  // Add and Remove both use this handle to the ISkinnable base, so they name the same entry.
  return engine::Handle<progression::ISkinnable>(static_cast<progression::ISkinnable*>(this));
}

void StackableUpgrader::OnCreate() {
  // Without a node there is no key to keep the look under: it lasts for this run only.
  if (const progression::ProgressionNode* building = node.Get()) {
    // The node's Guid in the key keeps the stored looks of different stations apart.
    core::mvvm::ObservableUtils::ConnectPref(GetWorld().GetPrefs(), skinId_,
                                             kSkinKeyPrefix + building->Guid(), 0);
  }
}

void StackableUpgrader::OnEnable() {
  Set().Add(Self());
}

void StackableUpgrader::OnDisable() {
  Set().Remove(Self());
}

void StackableUpgrader::OnUpdate() {
  const int preview = skinPreview_.Value();
  // A preview of 0 means none. With look 2 chosen and 4 previewed, 4 is shown, while RatingScore
  // still goes by 2.
  skinDisplay_.SetValue(preview > 0 ? preview : skinId_.Value());
}

bool StackableUpgrader::IsBuilt() const {
  const progression::ProgressionNode* building = node.Get();
  return building != nullptr && building->Level().Value() > 0;
}

void StackableUpgrader::Tick(ModelStackableUpgradeable& stackable) {
  // A finished stage returns before the speed is touched, so a product that is done passes the
  // rest of the box unslowed.
  if (!IsBuilt() || stackable.UpgradeDone(upgradeType)) return;
  const engine::BoxCollider* box = hitbox.Get();
  if (box == nullptr || !box->WorldBounds().Contains(stackable.Tf().Position())) return;
  // A station set to work in no time finishes the stage at once.
  const float step = duration > 0.0f ? GetWorld().Time().deltaTime / duration : 1.0f;
  IsWorking.SetValue(stackable.Process(upgradeType, step));
  stackable.SpeedMultiplier = speedMultiplier;
}

void StackableUpgrader::Forward(ModelStackableUpgradeable& stackable) {
  if (!IsBuilt() || stackable.UpgradeDone(upgradeType)) return;
  // Process stops at 1, so a full step completes a stage from any progress. The box is not
  // checked, which also covers a product that a long frame carried past it.
  stackable.Process(upgradeType, 1.0f);
}

int StackableUpgrader::RatingScore() const {
  if (!IsBuilt()) return 0;
  // Look 2 still earns the common rating, look 3 the rare one.
  return skinId_.Value() < kRareSkin ? commonRating : rareRating;
}

}  // namespace modules::conveyor
