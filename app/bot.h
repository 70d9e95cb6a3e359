#pragma once

#include <optional>
#include <vector>

#include "app/bot_chain.h"
#include "app/bot_hands.h"
#include "app/bot_menus.h"
#include "app/bot_quests.h"
#include "app/bot_view.h"
#include "engine/math/vec.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {
class World;
}

namespace bistro::app {

// Plays the venue as a person would, through the joystick and taps only: carries goods
// from the producing piles to the counters, merges and sells what they do not want, stands at the
// till while no cashier serves, sweeps money, stands still on the cheapest pad it can pay for,
// takes away garbage and collects rewards. It looks at the world as a player looks at the screen.
class Bot {
 public:
  // How often the bot looks and decides, in game seconds.
  static constexpr double kThinkSeconds = 0.25;

  Bot();

  // Call once before every frame of the world.
  void BeforeFrame(engine::World& world);

  int Decisions() const { return decisions_; }
  int Taps() const { return taps_; }

 private:
  enum class Errand {
    kNone,
    kPad,
    kDrop,
    kSell,
    kMerge,
    kRecycle,
    kTill,
    kWake,
    kMoney,
    kPickup,
    kGarbage,
    kQuest
  };
  struct Goal {
    Errand errand = Errand::kNone;
    engine::Vec3 target{0.0f};
    float radius = 0.5f;
    double dwell = 0.0;  // seconds to stand once there
    BotView::Definition kind = nullptr;
  };

  void Think(engine::World& world, double now);
  Goal Choose(const BotView& view, double now) const;
  // The cheapest pad it can pay for and would walk to now, if any.
  const BotView::Pad* PadToBuy(const BotView& view, double now) const;
  BotMenus::PadAhead Ahead(engine::World& world, const BotView& view, double now);
  Goal PickupFor(const BotView& view, double now,
                 bool (*wanted)(const BotView&, BotView::Definition), Errand errand) const;
  Goal StationFor(const BotView& view, double now, BotView::Definition kind) const;
  Goal MergerPickup(const BotView& view, double now) const;
  bool StillWorthIt(const BotView& view) const;
  void Steer(engine::World& world, const engine::Vec3& me, double now);
  engine::Vec2 NextStep(engine::World& world, const engine::Vec3& from, const engine::Vec3& to);
  // The length of the walk on the mesh, or the straight line without one.
  float WalkLength(engine::World& world, const engine::Vec3& from, const engine::Vec3& to);
  bool Shunned(const engine::Vec3& target, double now) const;
  void Shun(const engine::Vec3& target, double now);

  BotHands hands_;
  BotChain chain_;
  BotView view_;                    // kept between looks for its storage
  std::vector<engine::Vec3> path_;  // the same for the path walked this frame
  BotQuests quests_;
  BotMenus menus_;
  BotQuests::Advice quest_;
  // The mesh point of the goal, kept while the goal and the mesh stay the same.
  struct MeshEnd {
    engine::Vec3 target{0.0f};
    int meshBuild = -1;
    std::optional<engine::NavPoint> point;
  };
  MeshEnd end_;
  Goal goal_;
  double nextThink_ = 0.0;
  double arrivedAt_ = -1.0;
  double lastTap_ = -10.0;
  double progressCheckAt_ = 0.0;
  engine::Vec3 progressFrom_{0.0f};
  std::vector<std::pair<engine::Vec3, double>> shunned_;  // target, until
  int decisions_ = 0;
  int taps_ = 0;
};

}  // namespace bistro::app
