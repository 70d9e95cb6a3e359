#pragma once

#include <string>

#include "core/utils/scriptable_object_with_guid.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/nodes/progression_node.h"

namespace engine {
class World;
}

namespace modules::boosters {

// A timed power-up. Its running time lives only in memory (a timed booster never survives
// a restart); its launch count and its endless flag are nodes and so are stored. Times
// are game time: a faster time scale uses a booster up faster.
class BoosterDefinition : public core::utils::ScriptableObjectWithGuid {
 public:
  BoosterDefinition() = default;
  ~BoosterDefinition() override;

  // Configuration.
  std::string title;
  engine::Sprite icon;
  // Level above 0 makes the booster endless.
  engine::Handle<progression::ProgressionNode> infinitePurchased;
  // Counts every start.
  engine::Handle<progression::ProgressionNode> launchCounter;
  // Starts that need no advert.
  int freeAttempts = 0;

  // Length of the last start, for progress displays.
  float TotalSeconds() const { return totalSeconds_; }
  // Game time at which the booster stops.
  float EndTime() const { return endTime_; }

  bool Active() const { return endTime_ > Now(); }
  bool IsInfinite() const;
  int LaunchAmount() const;
  bool FreeAvailable() const { return LaunchAmount() < freeAttempts; }
  // Game seconds left (negative once stopped).
  float Estimates() const { return static_cast<float>(endTime_ - Now()); }

  // Starts the booster for `seconds`, or extends a running one; counts the launch. An
  // endless booster stays endless and counts nothing.
  void AddSeconds(float seconds);

  // Takes its clock from `world` (none: time stands at 0) and settles the running state.
  // The endless flag is followed from then on, so buying it mid-run takes effect at once.
  void Start(engine::Prefs& prefs, engine::World* world);
  void OnLoaded(engine::AssetContext& context) override { Start(context.prefs, context.world); }

 private:
  double Now() const;
  void MakeEndless();
  void OnInfiniteLevel(int level);

  float totalSeconds_ = 0.0f;
  float endTime_ = 0.0f;
  // Not owned: the world the game runs in outlives every use of its boosters.
  engine::World* world_ = nullptr;
  bool followsInfinite_ = false;
};

}  // namespace modules::boosters
