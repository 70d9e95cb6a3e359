#pragma once

#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/ez_tween/ez_queue.h"
#include "core/mvvm/a_view_model.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/new_level_ui/level_rewards_card_settings.h"
#include "modules/new_level_ui/new_level_animation_references.h"
#include "modules/new_level_ui/new_level_animation_settings.h"
#include "modules/progression/level_bar/i_level_up_celebration.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::new_level_ui {

// The full-screen celebration of a new player level. Its first part plays up to an
// interactable Collect button; Collect plays the second part, after which `Finished`
// tells the listeners (which raise the player level). Every timed step runs in a tween
// queue kept in `_sequences`, so stopping them cancels all that is pending. It is the level
// bar's celebration in the locator, from creation to destruction.
class UiNewLevelAnimation : public core::mvvm::AViewModel,
                            public progression::level_bar::ILevelUpCelebration {
 public:
  static core::dependency_management::SingleContainer<UiNewLevelAnimation>& Container() {
    return core::dependency_management::KelLocator::Single<UiNewLevelAnimation>();
  }

  // Configuration.
  NewLevelAnimationSettings _settings;
  NewLevelAnimationReferences _references;
  // Card looks by the player level being left.
  std::vector<LevelRewardsCardSettings> _levels;

  core::mvvm::ObservableData<bool> Visible{false};
  core::mvvm::ObservableData<bool> InProgress{false};
  core::mvvm::ObservableCommand<> Started;
  core::mvvm::ObservableCommand<> Collected;
  core::mvvm::ObservableCommand<> Finished;
  core::mvvm::ObservableCommand<> StarAppearing;
  core::mvvm::ObservableCommand<> StarFlyingStarted;
  core::mvvm::ObservableCommand<> CurrentLevelStarBounceStarted;
  core::mvvm::ObservableCommand<> LevelTextBounceStarted;
  core::mvvm::ObservableCommand<> HeaderAppearing;
  core::mvvm::ObservableCommand<> CardMovingStarted;
  core::mvvm::ObservableCommand<> CardRotatingStarted;

  // Plays once; a request while it plays is ignored.
  void StartAnimation() override;
  // The second part, for the Collect button. Ignored unless the celebration plays and is
  // not collecting already: it would otherwise raise the level without a level-up.
  void StartCollectAnimation();
  bool IsInProgress() const { return InProgress.Value(); }
  bool IsCollecting() const { return collecting_; }

  // The player level node: the level bar's `nodeLevel`.
  progression::ProgressionNode* ProgressBarNode() const;

  // Missing effects are skipped.
  static void PlayEffect(engine::GameObject* effect);
  static void StopEffect(engine::GameObject* effect);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RememberDefaults();
  void PrepareAnimation();
  void PerformFirstAnimation();
  void PerformCollectAnimation();
  void StopSequences();
  void StopEffects();
  // A new queue, kept until the sequences are stopped.
  core::ez_tween::EZQueue& Sequence();

  // Steps of the first part.
  void StartStarFlight();
  void StartCardMove();
  // Where the card rests out of sight and where it is shown, as its anchored positions;
  // read from the layout when needed so that they follow the window's size.
  engine::Vec2 CardHomePosition();
  engine::Vec2 CardShownPosition();
  // Steps of the second part.
  void FinishCollect();

  std::vector<core::ez_tween::EZQueuePtr> _sequences;
  bool collecting_ = false;

  engine::Vec2 _defaultAnimatedStarSize{0.0f};
  engine::Vec2 _defaultAnimatedStarBackgroundSize{0.0f};
  engine::Vec3 _defaultAnimatedStarPosition{0.0f};
  engine::Vec3 _defaultLevelStarScale{1.0f};
  engine::Vec3 _defaultLevelTextScale{1.0f};
  engine::Vec2 _defaultCardAnchoredPosition{0.0f};
  engine::Vec3 _defaultCardScale{1.0f};
  engine::Vec3 _defaultHeaderScale{1.0f};
  engine::Color _defaultLevelOutputColor = engine::kColorWhite;
  engine::Quat _defaultCardRotation = engine::QuatIdentity();
  float _defaultProgressBarFill = 0.0f;
};

}  // namespace modules::new_level_ui
