#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/tracked.h"
#include "engine/physics/box_collider.h"
#include "modules/conveyor/products/stackable_upgrade_type.h"
#include "modules/progression/nodes/i_skinnable.h"
#include "modules/progression/nodes/progression_building.h"

namespace modules::conveyor {

class ModelStackableUpgradeable;

// An oven or topping station over the belt: while a product lies inside its box it adds
// one bake stage to it and slows the belt there. Built from its node's level 1 on; wears
// one of several looks.
class StackableUpgrader : public progression::ProgressionBuilding, public progression::ISkinnable {
 public:
  static constexpr const char* kSkinKeyPrefix = "skin_";
  // Looks from this id on are the rare ones.
  static constexpr int kRareSkin = 3;

  // Configuration.
  StackableUpgradeType upgradeType = StackableUpgradeType::Bake1;
  engine::Handle<engine::BoxCollider> hitbox;  // the working box over the belt
  float speedMultiplier = 0.5f;
  float duration = 1.0f;  // seconds inside the box for a full stage
  int commonRating = 3;
  int rareRating = 5;

  core::mvvm::ObservableData<bool> IsWorking{false};

  // The stations that can wear looks, while enabled.
  static core::dependency_management::EntitySet<progression::ISkinnable>& Set();

  bool IsBuilt() const;
  // One frame of work on a product on the belt.
  void Tick(ModelStackableUpgradeable& stackable);
  // Completes this station's stage on a product leaving the belt.
  void Forward(ModelStackableUpgradeable& stackable);

  // ISkinnable.
  core::mvvm::ObservableData<int>& SkinId() override { return skinId_; }
  core::mvvm::ObservableData<int>& SkinPreview() override { return skinPreview_; }
  core::mvvm::ObservableData<int>& SkinDisplay() override { return skinDisplay_; }
  core::mvvm::ObservableCommand<int>& BtnPreview() override { return btnPreview_; }
  core::mvvm::ObservableCommand<>& AnyPreviewButtonClicked() override {
    return anyPreviewButtonClicked_;
  }
  engine::Handle<progression::ProgressionNode> Node() const override { return node; }
  int RatingScore() const override;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Handle<progression::ISkinnable> Self();

  core::mvvm::ObservableData<int> skinId_{0};
  core::mvvm::ObservableData<int> skinPreview_{0};
  core::mvvm::ObservableData<int> skinDisplay_{0};
  core::mvvm::ObservableCommand<int> btnPreview_;
  core::mvvm::ObservableCommand<> anyPreviewButtonClicked_;
};

}  // namespace modules::conveyor
