/*
 * Records when steps are bought and when the next venue comes within reach, stay by stay, and
 * samples the economy on a fixed period. Frame does nothing until Begin has set the start of play,
 * and it writes to the latest stay only. Pacing turns the raw times into figures.
 */
#include "app/sim_economy.h"

#include <algorithm>

namespace bistro::app {

namespace {

// Steps a stay is expected to buy at most before its list of times grows.
constexpr std::size_t kExpectedUpgrades = 128;

}  // namespace

nlohmann::json EconomySample::ToJson() const {
  return {{"gameTime", gameTime},
          {"venue", venue},
          {"balance", balance ? nlohmann::json(*balance) : nlohmann::json(nullptr)},
          {"playerLevel", playerLevel},
          {"customersServed", customersServed},
          {"upgradesBought", upgradesBought},
          {"nodesBought", nodesBought}};
}

void EconomyWatch::Enter(int venue, double now) {
  Stay& stay = stays_.emplace_back();
  stay.venue = venue;
  stay.start = playStart_ ? std::max(now, *playStart_) : now;
  stay.upgrades.reserve(kExpectedUpgrades);
}

void EconomyWatch::Begin(double now, int upgrades) {
  playStart_ = now;
  // Steps bought before play began are taken as seen, so no stay is credited with them.
  upgradesSeen_ = upgrades;
  // The stay the run began in could not be played while it prewarmed.
  for (Stay& stay : stays_) stay.start = std::max(stay.start, now);
}

void EconomyWatch::Frame(double now, int upgrades, const EconomyProbe& probe) {
  if (!playStart_) return;
  if (!stays_.empty()) {
    Stay& stay = stays_.back();
    // Steps bought in one frame share its end time: going from 3 seen to 5 adds `now` twice, a gap
    // of zero.
    for (; upgradesSeen_ < upgrades; ++upgradesSeen_) stay.upgrades.push_back(now);
    // Only the first time counts; once it is set, the probe is no longer asked.
    if (!stay.affordableAt && probe.NextVenueAffordable()) stay.affordableAt = now;
  }
  // Catches up even when there is no stay to hold the steps, so a later stay does not inherit
  // them.
  upgradesSeen_ = upgrades;
  if (!samplePeriod_) return;
  const double played = now - *playStart_;
  // The due time comes from the sample count, so rounding does not build up. With a period of 60
  // and one sample taken, the next is due at 120 and a frame ending at 119.995 takes it. A frame
  // that spans several periods takes one sample for each.
  for (double due = static_cast<double>(samples_.size() + 1) * *samplePeriod_;
       played >= due - kSampleSlack;
       due = static_cast<double>(samples_.size() + 1) * *samplePeriod_) {
    EconomySample sample = probe.Sample();
    sample.gameTime = due;
    samples_.push_back(sample);
  }
}

std::vector<VenuePacing> EconomyWatch::Pacing() const {
  std::vector<VenuePacing> pacing;
  pacing.reserve(stays_.size());
  for (const Stay& stay : stays_) {
    pacing.push_back(MeasurePacing(stay.venue, stay.start, stay.upgrades, stay.affordableAt));
  }
  return pacing;
}

}  // namespace bistro::app
