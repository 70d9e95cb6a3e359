#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "engine/async/task.h"
#include "engine/math/vec.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "modules/progression/level_bar/progress_bar_level.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::progression::level_bar {

// The player's star bar: the single owner of experience awards, their flying stars and
// the level-up check. Experience is stored in `nodeExperience` the moment it is awarded;
// the bar only shows it once its stars have landed.
class ModelLevelProgressBar : public core::mvvm::AViewModel {
 public:
  static core::dependency_management::SingleContainer<ModelLevelProgressBar>& Container() {
    return core::dependency_management::KelLocator::Single<ModelLevelProgressBar>();
  }

  // Configuration.
  engine::Handle<engine::Template> starParticlePrefab;
  engine::Handle<engine::GameObject> starParticleContainer;
  engine::Handle<engine::GameObject> starTarget;
  float secondsExplode = 0.5f;
  float secondsDelay = 0.3f;
  float secondsCollect = 0.3f;
  float starSpread = 1.0f;
  float starElevation = 2.0f;
  engine::Handle<ProgressionNode> nodeExperience;
  engine::Handle<ProgressionNode> nodeLevel;
  std::vector<ProgressBarLevel> levels;

  core::mvvm::ObservableData<bool> Visible{true};
  core::mvvm::ObservableData<bool> IsBlocked{false};
  core::mvvm::ObservableData<float> BarValue{0.0f};
  core::mvvm::ObservableData<std::string> CounterLabel;
  core::mvvm::ObservableData<std::string> LevelLabel;
  core::mvvm::ObservableCommand<> ExpBounce;

  // Spare star particles, inactive.
  std::deque<engine::Handle<engine::GameObject>> Queue;

  // Experience already stored whose stars have not landed yet.
  int PendingExp() const { return pendingExp_; }

  // Stores `amount` at once and sends one star per point from `starSource` to the bar.
  // A non-positive amount awards nothing.
  void AddExperience(const engine::Transform& starSource, int amount);

  // A star from the spare queue, or a new one under `starParticleContainer`; active.
  engine::GameObject& GetParticle();
  // Hides a star and keeps it for the next award.
  void RemoveParticle(engine::Transform& particle);

  // Experience shown now: the stored total without the stars still in the air.
  int ShownExperience() const;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task<> LaunchStars(engine::Vec3 source, int amount);
  void LaunchStar(const engine::Vec3& source);
  void OnLevel(const int& level);

  int pendingExp_ = 0;
  engine::Handle<ProgressionNode> listenedLevel_;
};

}  // namespace modules::progression::level_bar
