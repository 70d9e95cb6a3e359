/*
 * Keeps a booster's running state as an end time compared with the world's clock, so nothing has
 * to tick. Start must come first to supply the clock and load the nodes; AddSeconds then moves the
 * end, and the endless flag overrides it.
 */
#include "modules/boosters/definitions/booster_definition.h"

#include <algorithm>
#include <limits>

#include "engine/world/world.h"

namespace modules::boosters {

namespace {
// An end no game clock reaches, and also the mark that OnInfiniteLevel compares exactly.
constexpr float kEndless = std::numeric_limits<float>::max();
}  // namespace

BoosterDefinition::~BoosterDefinition() {
  // The listener points at this object, so it must go before the object does.
  if (!followsInfinite_) return;
  if (progression::ProgressionNode* node = infinitePurchased.Get()) {
    node->Level().RemoveListener(this, &BoosterDefinition::OnInfiniteLevel);
  }
}

bool BoosterDefinition::IsInfinite() const {
  const progression::ProgressionNode* node = infinitePurchased.Get();
  return node != nullptr && node->Level().Value() > 0;
}

int BoosterDefinition::LaunchAmount() const {
  const progression::ProgressionNode* node = launchCounter.Get();
  return node != nullptr ? node->Level().Value() : 0;
}

double BoosterDefinition::Now() const {
  return world_ != nullptr ? world_->Time().time : 0.0;
}

void BoosterDefinition::MakeEndless() {
  totalSeconds_ = kEndless;
  endTime_ = kEndless;
}

void BoosterDefinition::AddSeconds(float seconds) {
  if (IsInfinite()) {
    MakeEndless();
    return;
  }
  if (progression::ProgressionNode* counter = launchCounter.Get()) counter->Upgrade(false);
  totalSeconds_ = seconds;
  // Extends from the later of the old end and now: at time 100, adding 60 to an end of 130 gives
  // 190, to an end of 80 gives 160.
  endTime_ = static_cast<float>(std::max(static_cast<double>(endTime_), Now()) + seconds);
}

void BoosterDefinition::Start(engine::Prefs& prefs, engine::World* world) {
  world_ = world;
  if (progression::ProgressionNode* node = launchCounter.Get()) node->Load(prefs);
  progression::ProgressionNode* node = infinitePurchased.Get();
  if (node != nullptr) node->Load(prefs);
  if (IsInfinite()) {
    MakeEndless();
  } else {
    totalSeconds_ = 0.0f;
    endTime_ = static_cast<float>(Now());
  }
  // Start may run again; the flag prevents a second listener.
  if (node != nullptr && !followsInfinite_) {
    followsInfinite_ = true;
    node->Level().AddListener(this, &BoosterDefinition::OnInfiniteLevel);
  }
}

void BoosterDefinition::OnInfiniteLevel(int level) {
  if (level > 0) {
    MakeEndless();
  } else if (endTime_ == kEndless) {
    // The endless flag was taken back: the booster stops rather than running for good.
    totalSeconds_ = 0.0f;
    endTime_ = static_cast<float>(Now());
  }
}

}  // namespace modules::boosters
