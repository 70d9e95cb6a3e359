/*
 * Stores awarded experience at once and lets the bar catch up as the stars land. AddExperience()
 * raises both the stored total and `pendingExp_`, LaunchStars() spaces out the flights, and the
 * end of each flight lowers `pendingExp_` by one. OnUpdate() works every frame from the
 * difference, so the fill, the counter and the call for the level-up celebration all wait for the
 * stars. Star objects are reused through `Queue`.
 */
#include "modules/progression/level_bar/model_level_progress_bar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez.h"
#include "core/utils/helper.h"
#include "engine/log/log.h"
#include "engine/math/math_util.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "engine/world/world_random.h"
#include "modules/camera/camera_projection.h"
#include "modules/camera/service_camera.h"
#include "modules/progression/level_bar/i_level_up_celebration.h"

namespace modules::progression::level_bar {

namespace {

// The burst of a star rises this far above where it was earned.
constexpr float kBurstRise = 3.0f;
constexpr float kBurstArcHeight = 1.0f;
// Scale of a star in the world where the burst easing reaches 1. On a canvas it is 20 * 0.1 = 2.
constexpr float kBurstScale = 20.0f;
// The bar closes this fraction of its distance to the shown fill per second.
constexpr float kFillRate = 10.0f;
// Stars leave one after another, ever closer: 0.2 s, 0.1 s, 0.2/3 s, ...
constexpr double kLaunchSpacing = 0.2;

// A star drawn by the interface is measured in canvas units, where twenty times its size
// would cover half the screen: it starts as small as a star far out in the venue would
// look and grows to its own size as it reaches the bar.
constexpr float kCanvasStarShrink = 0.1f;

// Null means the star or target is to be treated as a world object; callers use this to choose
// between the two ways of placing it.
engine::RectTransform* CanvasRectOf(engine::GameObject& object) {
  if (object.GetComponentInParent<engine::Canvas>() == nullptr) return nullptr;
  return object.GetComponent<engine::RectTransform>();
}

// The element's pivot in its root canvas's units.
engine::Vec2 CanvasPivot(const engine::RectTransform& rect) {
  // A rectangle from (100, 50) sized 40 by 20 with its pivot at (0.5, 0.5) gives (120, 60).
  const engine::Rect r = rect.CanvasRect();
  return r.Min() + r.Size() * rect.Pivot();
}

// Moves an interface star onto the point of the screen where `world` shows.
void ShowOverWorldPoint(engine::RectTransform& rect, const engine::Vec3& world) {
  camera::ServiceCamera* service = camera::ServiceCamera::Container().Resolve(true).Get();
  const engine::Camera* view = service != nullptr ? service->Camera() : nullptr;
  const engine::Canvas* canvas = rect.Owner().GetComponentInParent<engine::Canvas>();
  // The scale factor is a divisor below, so a canvas without a positive one leaves the star where
  // it is.
  if (view == nullptr || canvas == nullptr || canvas->ScaleFactor() <= 0.0f) return;
  const engine::Vec3 screen = camera::WorldToScreenPoint(*view, world);
  if (screen.z <= 0.0f) return;  // behind the camera
  // Screen pixels become canvas units: at a scale factor of 2, pixel 800 is unit 400.
  rect.SetCanvasPosition(engine::Vec2(screen.x, screen.y) / canvas->ScaleFactor());
}

// A uniform height and a uniform angle spread the points evenly over the sphere. For z = 0.6 the
// circle's radius is 0.8; the max() keeps rounding from putting a negative number under the root.
engine::Vec3 RandomOnUnitSphere(engine::Random& rnd) {
  const float z = rnd.Range(-1.0f, 1.0f);
  const float angle = rnd.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

const core::mvvm::PropertyTable& ModelLevelProgressBar::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Visible", &ModelLevelProgressBar::Visible)
          .Add("IsBlocked", &ModelLevelProgressBar::IsBlocked)
          .Add("BarValue", &ModelLevelProgressBar::BarValue)
          .Add("CounterLabel", &ModelLevelProgressBar::CounterLabel)
          .Add("LevelLabel", &ModelLevelProgressBar::LevelLabel)
          .Add("ExpBounce", &ModelLevelProgressBar::ExpBounce);
  return table;
}

void ModelLevelProgressBar::OnCreate() {
  Container().Attach(engine::Handle<ModelLevelProgressBar>(this));
}

void ModelLevelProgressBar::OnDestroy() {
  Container().Detach(engine::Handle<ModelLevelProgressBar>(this));
}

void ModelLevelProgressBar::OnEnable() {
  if (ProgressionNode* node = nodeLevel.Get()) {
    // Remembers the node actually listened to, so OnDisable() leaves the right one even if
    // `nodeLevel` has been reassigned since.
    listenedLevel_ = nodeLevel;
    node->Level().AddListener(this, &ModelLevelProgressBar::OnLevel);
  }
}

void ModelLevelProgressBar::OnDisable() {
  if (ProgressionNode* node = listenedLevel_.Get()) {
    node->Level().RemoveListener(this, &ModelLevelProgressBar::OnLevel);
  }
  listenedLevel_.Reset();
}

void ModelLevelProgressBar::OnLevel(const int& level) {
  LevelLabel.SetValue(std::to_string(level));
}

// With 12 stored and 3 stars still to land, 9 is shown. A missing node counts as 0 stored.
int ModelLevelProgressBar::ShownExperience() const {
  const ProgressionNode* node = nodeExperience.Get();
  const int stored = node != nullptr ? node->Level().Value() : 0;
  return stored - pendingExp_;
}

void ModelLevelProgressBar::OnUpdate() {
  const int shown = ShownExperience();
  // Requirements are running totals, so the rows must ascend. With rows of 10 and 25 and 12 shown,
  // the second row is picked: target level 2, fill 12/25 = 0.48. Exactly 10 shown also picks the
  // second row, as the comparison is strict.
  const auto row = std::ranges::find_if(
      levels, [shown](const ProgressBarLevel& l) { return l.requiredExperience > shown; });
  if (row == levels.end()) return;  // every level passed: the bar stays as it is
  const int targetLevel = static_cast<int>(row - levels.begin()) + 1;
  const float fill = static_cast<float>(shown) / static_cast<float>(row->requiredExperience);
  // A frame of 0.016 s closes 16% of the gap. The clamp keeps frames longer than 0.1 s from
  // overshooting.
  const float step = engine::Clamp01(kFillRate * GetWorld().Time().deltaTime);
  BarValue.SetValue(engine::Clamp01(engine::Lerp(BarValue.Value(), fill, step)));
  CounterLabel.SetValue(fmt::format("{0}/{1}", shown, row->requiredExperience));

  const ProgressionNode* level = nodeLevel.Get();
  // The level is only compared here, not raised, so the request repeats every frame until the
  // level node catches up.
  if (level == nullptr || level->Level().Value() >= targetLevel) return;
  // The animation ignores the request while it plays.
  using core::dependency_management::KelLocator;
  if (ILevelUpCelebration* celebration = KelLocator::Resolve<ILevelUpCelebration>(true).Get()) {
    celebration->StartAnimation();
  }
}

void ModelLevelProgressBar::AddExperience(const engine::Transform& starSource, int amount) {
  if (amount <= 0) {
    if (amount < 0) {
      engine::Log::Warning(
          fmt::format("ModelLevelProgressBar: an award of {} experience is ignored", amount),
          Owner().Path());
    }
    return;
  }
  // Copied now because the stars leave over later frames, when the source object may be gone.
  const engine::Vec3 source = starSource.Position();
  ProgressionNode* node = nodeExperience.Get();
  if (node == nullptr) {
    engine::Log::Error("ModelLevelProgressBar: no experience node; the award is not stored",
                       Owner().Path());
    return;
  }
  // Raised before the node so that anything reacting to AddLevels() still sees the old shown
  // total: from 10 stored, an award of 5 reads 15 - 5 = 10.
  pendingExp_ += amount;
  node->AddLevels(amount, false);
  StartTask(LaunchStars(source, amount));
}

// Waits while the bar is blocked, with the award stored but not shown. The block is checked only
// before the first star; after that the whole batch leaves.
engine::Task<> ModelLevelProgressBar::LaunchStars(engine::Vec3 source, int amount) {
  while (IsBlocked.Value()) {
    auto frame = engine::NextFrame();
    co_await frame;
  }
  for (int i = 0; i < amount; ++i) {
    LaunchStar(source);
    if (i + 1 == amount) break;
    auto spacing = engine::WaitSeconds(kLaunchSpacing / (i + 1));
    co_await spacing;
  }
}

// Flies one star in three steps: an arc up to the burst point, a pause, then the flight to the
// target. The final call settles the star's one point of experience.
void ModelLevelProgressBar::LaunchStar(const engine::Vec3& source) {
  engine::GameObject& star = GetParticle();
  const float shrink = CanvasRectOf(star) != nullptr ? kCanvasStarShrink : 1.0f;
  star.Tf().SetLocalScale(engine::kVec3One * (starElevation * shrink));
  star.Tf().SetPosition(source);
  if (engine::RectTransform* rect = CanvasRectOf(star)) ShowOverWorldPoint(*rect, source);
  const engine::Vec3 burst = source + engine::kVec3Up * kBurstRise +
                             RandomOnUnitSphere(engine::GlobalRandom()) * starSpread;
  // The tween runs on after this method returns, and the bar, star or target may be destroyed
  // meanwhile. Handles let each callback check before use.
  const engine::Handle<ModelLevelProgressBar> self(this);
  const engine::Handle<engine::GameObject> particle(&star);
  const engine::Handle<engine::GameObject> target = starTarget;
  core::ez_tween::EZ::Spawn()
      ->Tween(secondsExplode,
              [particle, source, burst, shrink](const core::ez_tween::EZData& data) {
                engine::GameObject* p = particle.Get();
                if (p == nullptr) return;
                const engine::Vec3 at =
                    core::utils::Helper::LerpParabolic(source, burst, data.Linear, kBurstArcHeight);
                p->Tf().SetPosition(at);
                p->Tf().SetLocalScale(engine::kVec3One * (kBurstScale * data.BackOut() * shrink));
                if (engine::RectTransform* rect = CanvasRectOf(*p)) ShowOverWorldPoint(*rect, at);
              })
      .Delay(secondsDelay)
      .Tween(secondsCollect,
             [particle, target](const core::ez_tween::EZData& data) {
               engine::GameObject* p = particle.Get();
               engine::GameObject* t = target.Get();
               if (p == nullptr || t == nullptr) return;
               const float k = engine::Clamp01(data.Linear);
               // Starts from the current position, not from a fixed origin, so the star speeds up
               // and follows a moving target. Steps with k of 0.5 and then 0.75 leave 0.5 and then
               // 0.125 of the distance; k = 1 lands exactly.
               p->Tf().SetPosition(engine::Lerp(p->Tf().Position(), t->Tf().Position(), k));
               p->Tf().SetLocalScale(engine::Lerp(p->Tf().LocalScale(), engine::kVec3One, k));
               // On the interface the star flies to the target's picture, not to its
               // transform, which the layout does not use.
               engine::RectTransform* rect = CanvasRectOf(*p);
               const engine::RectTransform* goal = CanvasRectOf(*t);
               if (rect != nullptr && goal != nullptr) {
                 const engine::Vec2 from = CanvasPivot(*rect);
                 rect->SetCanvasPosition(from + (CanvasPivot(*goal) - from) * k);
               }
             })
      .Call([self, particle] {
        // The experience was stored at the award; only its showing waits for the star.
        ModelLevelProgressBar* bar = self.Get();
        if (bar == nullptr) return;
        bar->ExpBounce.Emit();
        // Done outside the particle check, so a star destroyed in flight still has its point
        // shown.
        bar->pendingExp_ = std::max(0, bar->pendingExp_ - 1);
        if (engine::GameObject* p = particle.Get()) bar->RemoveParticle(p->Tf());
      });
}

engine::GameObject& ModelLevelProgressBar::GetParticle() {
  while (!Queue.empty()) {
    engine::GameObject* spare = Queue.front().Get();
    Queue.pop_front();
    // A spare may have been destroyed while it waited, for instance with its container; such
    // entries are dropped and the next one is tried.
    if (spare == nullptr || spare->Destroying()) continue;
    spare->SetActive(true);
    return *spare;
  }
  engine::GameObject* parent = starParticleContainer.Get();
  if (parent == nullptr) parent = &Owner();
  if (const engine::Template* prefab = starParticlePrefab.Get()) {
    return GetWorld().Instantiate(*prefab, parent);
  }
  // Without artwork the stars still fly, so the bar fills all the same.
  return GetWorld().CreateObject("Star", parent);
}

void ModelLevelProgressBar::RemoveParticle(engine::Transform& particle) {
  engine::GameObject& star = particle.Owner();
  if (star.Destroying()) return;
  const engine::Handle<engine::GameObject> handle(&star);
  // A star queued twice would be handed to two flights at once, so a repeated return is ignored.
  if (std::ranges::find(Queue, handle) != Queue.end()) return;
  star.SetActive(false);
  Queue.push_back(handle);
}

}  // namespace modules::progression::level_bar
