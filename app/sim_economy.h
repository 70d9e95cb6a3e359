#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim_pacing.h"

namespace bistro::app {

// The economy at one moment of a run.
struct EconomySample {
  // Game seconds of play, counted as --seconds counts them: from when the venue was ready.
  double gameTime = 0.0;
  int venue = 0;
  // In the current venue's currency; none where no venue names one (a scene run alone).
  std::optional<std::int64_t> balance;
  int playerLevel = 0;
  std::int64_t customersServed = 0;
  int upgradesBought = 0;
  // Nodes of which at least one step was bought.
  int nodesBought = 0;

  nlohmann::json ToJson() const;
};

// What the economy watch reads of the game, asked only when it needs it.
class EconomyProbe {
 public:
  virtual ~EconomyProbe() = default;
  // Whether the next venue can be bought now: its pad is out and the balance covers its
  // price. False without a next venue.
  virtual bool NextVenueAffordable() const = 0;
  // The figures now; the watch sets the sample's time.
  virtual EconomySample Sample() const = 0;
};

// Follows the economy of a run: the time of every step bought and when the next venue
// became affordable, stay by stay, and, when asked to, a sample of the figures every
// period of game time (the first a period after play began, none at its start).
class EconomyWatch {
 public:
  explicit EconomyWatch(std::optional<double> samplePeriod) : samplePeriod_(samplePeriod) {}

  // A venue's scene has just loaded at game time `now`.
  void Enter(int venue, double now);
  // Play begins at game time `now`; `upgrades` is the run's count of steps bought so far.
  void Begin(double now, int upgrades);
  // After a frame of play that ended at `now`, with the run's count of steps bought.
  void Frame(double now, int upgrades, const EconomyProbe& probe);

  bool Sampled() const { return samplePeriod_.has_value(); }
  const std::vector<EconomySample>& Samples() const { return samples_; }
  std::vector<VenuePacing> Pacing() const;

 private:
  struct Stay {
    int venue = 0;
    double start = 0.0;
    std::vector<double> upgrades;
    std::optional<double> affordableAt;
  };
  // Half a frame: a sample due at a time is taken at the frame that ends nearest to it.
  static constexpr double kSampleSlack = 0.5 / 60.0;

  std::optional<double> samplePeriod_;
  std::vector<Stay> stays_;
  std::vector<EconomySample> samples_;
  std::optional<double> playStart_;
  int upgradesSeen_ = 0;
};

}  // namespace bistro::app
