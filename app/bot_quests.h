#pragma once

#include <optional>

#include "engine/math/vec.h"

namespace engine {
class World;
}

namespace bistro::app {

// The bot's reading of the venue's tutorial: while a quest is current and its arrows
// show, it walks to where the first arrow points and stands there, which is what the
// quests ask (sweep this pile, stand on that pad, serve at the till). A quest that
// standing there did not finish is left to ordinary play for a while before the bot
// tries again; a quest that waits for money (its hint shows, or its pad cannot be paid
// yet) keeps the bot from spending on other pads.
class BotQuests {
 public:
  struct Errand {
    engine::Vec3 target{0.0f};
    float radius = 0.5f;
    double dwell = 0.0;
  };

  // Seconds to stand at a quest's target: long enough for a pad to take its price.
  static constexpr double kDwellSeconds = 5.0;
  // Seconds of ordinary play before a quest that standing did not finish is tried again.
  static constexpr double kRestSeconds = 15.0;

  struct Advice {
    // Where the current quest wants the character now, if anywhere.
    std::optional<Errand> errand;
    // The current quest waits until its price can be paid: other pads wait too.
    bool savingUp = false;
  };

  // Call once for every decision of the bot.
  Advice Look(engine::World& world, const engine::Vec3& player, double now);

 private:
  std::optional<Errand> Next(engine::World& world, const engine::Vec3& player, double now);

  const void* quest_ = nullptr;  // identity of the quest being followed
  engine::Vec3 target_{0.0f};
  double arrivedAt_ = -1.0;
  double restUntil_ = -1.0;
};

}  // namespace bistro::app
