#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/world/world.h"
#include "modules/player/model_player.h"

namespace bistro::app {
namespace {

constexpr float kPadRadius = 0.35f;
constexpr float kPileRadius = 0.6f;
constexpr double kPadDwell = 4.6;  // a pad fills in 3 s and rises 0.8 s after paying
// A pad's upgrade window opens as the character steps on; the taps that buy are made there.
constexpr double kWindowPadDwell = 1.0;
constexpr double kPileDwell = 3.0;
constexpr double kTillDwell = 4.0;
constexpr double kWakeDwell = 0.3;
// Money this close is swept on the way, before standing at the till again.
constexpr float kMoneyOnTheWay = 4.5f;
constexpr double kTapPause = 0.5;
constexpr double kStuckSeconds = 2.5;
constexpr double kShunSeconds = 12.0;
constexpr std::size_t kShunSlots = 16;
constexpr float kUnreachable = std::numeric_limits<float>::max();
// How far from the mesh a walk's ends may lie.
const engine::Vec3 kMeshReach(2.0f, 4.0f, 2.0f);

float Flat(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

template <class T, class Score>
const T* Best(const std::vector<T>& options, Score score) {
  const T* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const T& option : options) {
    const float s = score(option);
    if (s < bestScore) {
      bestScore = s;
      best = &option;
    }
  }
  return best;
}

bool AnyDropTakes(const BotView& view, BotView::Definition kind) {
  return std::any_of(view.drops.begin(), view.drops.end(), [kind](const BotView::Pile& drop) {
    return drop.definition == kind && drop.freeSlots > 0;
  });
}

bool Lists(const std::vector<BotView::Definition>& kinds, BotView::Definition kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool AnyBuyerTakes(const BotView& view, BotView::Definition kind) {
  return std::any_of(view.buyers.begin(), view.buyers.end(),
                     [kind](const BotView::Station& b) { return Lists(b.takes, kind); });
}

// A merger takes a kind one by one when a partner lies on a cell, and a pair of it on a
// free cell: a lone item laid down would only wait there.
bool MergerTakes(const BotView::Station& merger, BotView::Definition kind, int carried) {
  return Lists(merger.takes, kind) || (carried >= 2 && Lists(merger.pairs, kind));
}

// A buyer pays for the kind, or a merger combines it.
bool AnyStationDeals(const BotView& view, BotView::Definition kind) {
  return AnyBuyerTakes(view, kind) ||
         std::any_of(view.mergers.begin(), view.mergers.end(), [kind](const BotView::Station& m) {
           return Lists(m.takes, kind) || Lists(m.pairs, kind);
         });
}

// Goods no counter wants now still pay at a buyer, or merged into what a buyer takes.
bool AnyStationTakes(const BotView& view, BotView::Definition kind) {
  return !AnyDropTakes(view, kind) && AnyStationDeals(view, kind);
}

// Some counter takes this kind, whether or not it has room now.
bool AnyDropFor(const BotView& view, BotView::Definition kind) {
  return std::any_of(view.drops.begin(), view.drops.end(),
                     [kind](const BotView::Pile& drop) { return drop.definition == kind; });
}

// Some counter or station deals in this kind, even when it has no room now.
bool AnyCounterFor(const BotView& view, BotView::Definition kind) {
  return AnyDropFor(view, kind) || AnyStationDeals(view, kind);
}

double DwellOn(const BotView::Pad& pad) {
  return pad.opensWindow ? kWindowPadDwell : kPadDwell;
}

bool AnyRecyclerTakes(const BotView& view, BotView::Definition kind) {
  return std::any_of(view.recyclers.begin(), view.recyclers.end(),
                     [kind](const BotView::Pile& bin) {
                       return bin.definition == nullptr || bin.definition == kind;
                     });
}

}  // namespace

Bot::Bot() {
  // Only a few errands are left alone at once: the list has its room from the start, so
  // that leaving one takes nothing from the heap in the middle of play.
  shunned_.reserve(kShunSlots);
}

void Bot::BeforeFrame(engine::World& world) {
  const double now = world.Time().time;
  if (now >= nextThink_) {
    nextThink_ = now + kThinkSeconds;
    Think(world, now);
  }
  // Steering follows the character every frame; choosing waits for the next look.
  if (auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get()) {
    Steer(world, player->OwnerTf().Position(), now);
  } else {
    hands_.Stop();
  }
  hands_.Apply(world);
}

bool Bot::Shunned(const engine::Vec3& target, double now) const {
  return std::any_of(shunned_.begin(), shunned_.end(), [&](const auto& entry) {
    return entry.second > now && Flat(entry.first, target) < 0.5f;
  });
}

void Bot::Shun(const engine::Vec3& target, double now) {
  std::erase_if(shunned_, [now](const auto& entry) { return entry.second <= now; });
  shunned_.emplace_back(target, now + kShunSeconds);
}

Bot::Goal Bot::Choose(const BotView& view, double now) const {
  const engine::Vec3 me = view.player;
  const auto near = [&](const engine::Vec3& p) {
    return Shunned(p, now) ? std::numeric_limits<float>::max() : Flat(me, p);
  };
  // The tutorial's current quest comes first.
  if (quest_.errand) {
    return {Errand::kQuest, quest_.errand->target, quest_.errand->radius, quest_.errand->dwell,
            nullptr};
  }
  // The cheapest pad it can pay for: upgrades are the point of the money.
  if (const BotView::Pad* pad = PadToBuy(view, now)) {
    return {Errand::kPad, pad->position, kPadRadius, DwellOn(*pad), nullptr};
  }
  // Tables are all taken or dirty: clearing them lets the queue move.
  const bool tablesBlocked =
      view.dirtySeats > 0 && (view.freeSeats == 0 || view.dirtySeats * 2 >= view.seats);
  // Goods in hand go to a counter that takes them.
  for (BotView::Definition kind : view.carriedKinds) {
    if (const auto* drop = Best(view.drops,
                                [&](const BotView::Pile& d) {
                                  return d.definition == kind && d.freeSlots > 0
                                             ? near(d.position)
                                             : std::numeric_limits<float>::max();
                                });
        drop != nullptr && drop->definition == kind && drop->freeSlots > 0) {
      return {Errand::kDrop, drop->position, kPileRadius, kPileDwell, kind};
    }
    if (const Goal station = StationFor(view, now, kind); station.errand != Errand::kNone) {
      return station;
    }
    // Goods a full counter or station will want again wait in hand, unless the hands are
    // needed for the garbage that holds the tables up: then they go in the bin.
    if (AnyRecyclerTakes(view, kind) && (!AnyCounterFor(view, kind) || tablesBlocked)) {
      const auto* bin = Best(view.recyclers, [&](const BotView::Pile& b) {
        return b.definition == nullptr || b.definition == kind ? near(b.position)
                                                               : std::numeric_limits<float>::max();
      });
      // Every bin may be shunned for a while: then the goods wait in hand.
      if (bin != nullptr) return {Errand::kRecycle, bin->position, kPileRadius, kPileDwell, kind};
    }
  }
  // A hired cashier asleep on a queue is woken at its desk.
  if (const auto* desk = Best(view.desks,
                              [&](const BotView::Spot& d) {
                                return d.needed ? near(d.position)
                                                : std::numeric_limits<float>::max();
                              });
      desk != nullptr && desk->needed) {
    return {Errand::kWake, desk->position, kPadRadius, kWakeDwell, nullptr};
  }
  const auto* coins = Best(view.money, near);
  if (coins != nullptr && !Shunned(*coins, now) && near(*coins) < kMoneyOnTheWay) {
    return {Errand::kMoney, *coins, kPileRadius, 0.6, nullptr};
  }
  // Customers wait at a till with nobody to serve them.
  if (const auto* till = Best(view.tills,
                              [&](const BotView::Spot& t) {
                                return t.needed ? near(t.position)
                                                : std::numeric_limits<float>::max();
                              });
      till != nullptr && till->needed) {
    return {Errand::kTill, till->position, kPadRadius, kTillDwell, nullptr};
  }
  if (tablesBlocked && view.carried < view.capacity) {
    if (const Goal garbage = PickupFor(view, now, AnyRecyclerTakes, Errand::kGarbage);
        garbage.errand != Errand::kNone) {
      return garbage;
    }
  }
  if (coins != nullptr && !Shunned(*coins, now)) {
    return {Errand::kMoney, *coins, kPileRadius, 0.6, nullptr};
  }
  if (view.carried < view.capacity) {
    // Goods some counter wants, then garbage some bin takes.
    if (const Goal goods = PickupFor(view, now, AnyDropTakes, Errand::kPickup);
        goods.errand != Errand::kNone) {
      return goods;
    }
    if (const Goal finished = MergerPickup(view, now); finished.errand != Errand::kNone) {
      return finished;
    }
    if (const Goal garbage = PickupFor(view, now, AnyRecyclerTakes, Errand::kGarbage);
        garbage.errand != Errand::kNone) {
      return garbage;
    }
    if (const Goal spare = PickupFor(view, now, AnyStationTakes, Errand::kPickup);
        spare.errand != Errand::kNone) {
      return spare;
    }
  }
  // Nothing to do: wait by the producing pile nearest to a counter.
  if (const auto* pile = Best(view.pickups,
                              [&](const BotView::Pile& p) {
                                return AnyDropTakes(view, p.definition)
                                           ? near(p.position)
                                           : std::numeric_limits<float>::max();
                              });
      pile != nullptr && AnyDropTakes(view, pile->definition)) {
    return {Errand::kPickup, pile->position, kPileRadius, kPileDwell, pile->definition};
  }
  return {};
}

const BotView::Pad* Bot::PadToBuy(const BotView& view, double now) const {
  if (quest_.savingUp) return nullptr;
  const auto* pad = Best(view.pads, [&](const BotView::Pad& p) {
    return p.affordable && !Shunned(p.position, now) ? static_cast<float>(p.price)
                                                     : std::numeric_limits<float>::max();
  });
  return pad != nullptr && pad->affordable && !Shunned(pad->position, now) ? pad : nullptr;
}

BotMenus::PadAhead Bot::Ahead(engine::World& world, const BotView& view, double now) {
  // The quest's errand comes first, and a pad being stood on is bought there.
  const bool onPad = goal_.errand == Errand::kPad && arrivedAt_ >= 0.0;
  const BotView::Pad* pad = quest_.errand || onPad ? nullptr : PadToBuy(view, now);
  auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get();
  const core::mvvm::ObservableData<float>* speed =
      player != nullptr ? player->MoveSpeed() : nullptr;
  if (pad == nullptr || speed == nullptr || speed->Value() <= 0.0f) return {};
  return {pad, WalkLength(world, view.player, pad->position), speed->Value(), DwellOn(*pad)};
}

// The nearest pile with goods that `wanted` says some station takes.
Bot::Goal Bot::PickupFor(const BotView& view, double now,
                         bool (*wanted)(const BotView&, BotView::Definition), Errand errand) const {
  const auto* pile = Best(view.pickups, [&](const BotView::Pile& p) {
    return p.amount > 0 && wanted(view, p.definition) && !Shunned(p.position, now)
               ? Flat(view.player, p.position)
               : std::numeric_limits<float>::max();
  });
  if (pile == nullptr || pile->amount <= 0 || !wanted(view, pile->definition) ||
      Shunned(pile->position, now)) {
    return {};
  }
  return {errand, pile->position, kPileRadius, kPileDwell, pile->definition};
}

// The nearest buyer that pays for `kind`, else the nearest merger that takes it.
Bot::Goal Bot::StationFor(const BotView& view, double now, BotView::Definition kind) const {
  const auto score = [&](bool takes, const BotView::Station& s) {
    return takes && !Shunned(s.position, now) ? Flat(view.player, s.position)
                                              : std::numeric_limits<float>::max();
  };
  if (const auto* buyer = Best(
          view.buyers, [&](const BotView::Station& b) { return score(Lists(b.takes, kind), b); });
      buyer != nullptr && score(Lists(buyer->takes, kind), *buyer) < kUnreachable) {
    return {Errand::kSell, buyer->position, kPileRadius, kPileDwell, kind};
  }
  const int carried = view.CarriedOf(kind);
  if (const auto* merger =
          Best(view.mergers,
               [&](const BotView::Station& m) { return score(MergerTakes(m, kind, carried), m); });
      merger != nullptr && score(MergerTakes(*merger, kind, carried), *merger) < kUnreachable) {
    return {Errand::kMerge, merger->position, kPileRadius, kPileDwell, kind};
  }
  return {};
}

// A merger whose next item to pick up is finished goods that a counter or a buyer takes.
Bot::Goal Bot::MergerPickup(const BotView& view, double now) const {
  const auto worth = [&](const BotView::Station& m) {
    return !Shunned(m.position, now) &&
           std::any_of(m.ready.begin(), m.ready.end(), [&](BotView::Definition kind) {
             return AnyDropTakes(view, kind) || AnyBuyerTakes(view, kind);
           });
  };
  const auto* merger = Best(view.mergers, [&](const BotView::Station& m) {
    return worth(m) ? Flat(view.player, m.position) : std::numeric_limits<float>::max();
  });
  if (merger == nullptr || !worth(*merger)) return {};
  return {Errand::kPickup, merger->position, kPileRadius, kPileDwell, nullptr};
}

// Whether the current errand still makes sense in what the bot sees now.
bool Bot::StillWorthIt(const BotView& view) const {
  switch (goal_.errand) {
    case Errand::kNone:
      return false;
    case Errand::kQuest:
      return quest_.errand && Flat(quest_.errand->target, goal_.target) < 0.1f;
    case Errand::kPad:
      return std::any_of(view.pads.begin(), view.pads.end(), [&](const BotView::Pad& p) {
        return Flat(p.position, goal_.target) < 0.1f && (p.affordable || arrivedAt_ >= 0.0);
      });
    case Errand::kDrop:
    case Errand::kSell:
    case Errand::kMerge:
    case Errand::kRecycle:
      return view.Carries(goal_.kind);
    case Errand::kTill:
      return std::any_of(view.tills.begin(), view.tills.end(), [&](const BotView::Spot& t) {
        return Flat(t.position, goal_.target) < 0.1f && t.needed;
      });
    case Errand::kWake:
      return std::any_of(view.desks.begin(), view.desks.end(), [&](const BotView::Spot& d) {
        return Flat(d.position, goal_.target) < 0.1f && d.needed;
      });
    case Errand::kMoney:
      return std::any_of(view.money.begin(), view.money.end(),
                         [&](const engine::Vec3& m) { return Flat(m, goal_.target) < 0.1f; });
    case Errand::kPickup:
    case Errand::kGarbage:
      return view.carried < view.capacity;
  }
  return false;
}

void Bot::Think(engine::World& world, double now) {
  view_.Look(world);
  // While a screen of the venue chain is up the bot walks nowhere: a finger on the
  // joystick would press what the screen shows.
  if (chain_.Act(world, view_, hands_, now)) {
    goal_ = {};
    return;
  }
  const BotView& view = view_;
  ++decisions_;
  quest_ = quests_.Look(world, view.player, now);
  // A button waiting for a tap comes first, then what the menus want tapped.
  const std::optional<engine::Vec2> tap = !view.buttons.empty()
                                              ? std::optional(view.buttons.front().screen)
                                              : menus_.Look(world, Ahead(world, view, now), now);
  if (tap) {
    hands_.Stop();
    if (now - lastTap_ >= kTapPause) {
      hands_.Tap(*tap);
      lastTap_ = now;
      ++taps_;
    }
    return;
  }
  if (!view.hasPlayer) {
    hands_.Stop();
    return;
  }
  const bool dwellOver = arrivedAt_ >= 0.0 && now - arrivedAt_ >= goal_.dwell;
  if (!StillWorthIt(view) || dwellOver) {
    const Goal next = Choose(view, now);
    const bool same = next.errand == goal_.errand && Flat(next.target, goal_.target) < 0.1f;
    if (!same || dwellOver) {
      // A pad or spot that did not pay off when stood on is left alone for a while; a
      // till that still has customers is simply served on.
      if (dwellOver && same && goal_.errand != Errand::kTill) Shun(goal_.target, now);
      goal_ = same && dwellOver ? Choose(view, now) : next;
      arrivedAt_ = -1.0;
      progressCheckAt_ = now + kStuckSeconds;
      progressFrom_ = view.player;
    }
  }
}

void Bot::Steer(engine::World& world, const engine::Vec3& me, double now) {
  if (goal_.errand == Errand::kNone) {
    hands_.Stop();
    return;
  }
  if (Flat(me, goal_.target) <= goal_.radius) {
    if (arrivedAt_ < 0.0) arrivedAt_ = now;
    hands_.Stop();
    return;
  }
  if (arrivedAt_ >= 0.0) arrivedAt_ = -1.0;  // pushed off the spot
  if (now >= progressCheckAt_) {
    if (Flat(me, progressFrom_) < 0.1f) {
      Shun(goal_.target, now);  // walked into something: try another errand
      goal_ = {};
      hands_.Stop();
      return;
    }
    progressCheckAt_ = now + kStuckSeconds;
    progressFrom_ = me;
  }
  hands_.Walk(NextStep(world, me, goal_.target));
}

float Bot::WalkLength(engine::World& world, const engine::Vec3& from, const engine::Vec3& to) {
  const engine::NavMesh* mesh = world.Navigation().Mesh();
  const auto start = mesh != nullptr ? mesh->Nearest(from, kMeshReach) : std::nullopt;
  const auto end = mesh != nullptr ? mesh->Nearest(to, kMeshReach) : std::nullopt;
  if (!start || !end) return Flat(from, to);
  mesh->Path(*start, *end, path_);
  float length = 0.0f;
  engine::Vec3 at = from;
  for (const engine::Vec3& corner : path_) {
    length += Flat(at, corner);
    at = corner;
  }
  return length + Flat(at, to);
}

engine::Vec2 Bot::NextStep(engine::World& world, const engine::Vec3& from, const engine::Vec3& to) {
  engine::Vec3 next = to;
  engine::NavigationWorld& navigation = world.Navigation();
  if (const engine::NavMesh* mesh = navigation.Mesh()) {
    if (end_.meshBuild != navigation.BuildCount() || end_.target != to) {
      end_ = {to, navigation.BuildCount(), mesh->Nearest(to, kMeshReach)};
    }
    const auto start = mesh->Nearest(from, kMeshReach);
    if (start && end_.point) {
      mesh->Path(*start, *end_.point, path_);
      for (const engine::Vec3& corner : path_) {
        if (Flat(corner, from) > 0.25f) {
          next = corner;
          break;
        }
      }
    }
  }
  return engine::Vec2(next.x - from.x, next.z - from.z);
}

}  // namespace bistro::app
