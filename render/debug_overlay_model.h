#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/objects/listener_list.h"
#include "engine/objects/tracked.h"
#include "engine/world/world.h"

namespace modules::boosters {
class BoosterDefinition;
}
namespace modules::looting {
class LootableDefinition;
}
namespace modules::progression {
class ProgressionNode;
}

namespace render {

// A cheat the overlay carried out, as a recording keeps it to do again.
struct DebugCheat {
  enum class Kind : std::uint8_t { kTimeScale, kAddMoney, kBuyNode, kBoost };
  Kind kind = Kind::kAddMoney;
  float value = 0.0f;     // the time scale, the money or the boost's seconds
  std::size_t index = 0;  // the booster, of Boosters()
};

// What the debug overlay shows and does, apart from how it is drawn: counts of the world,
// the time scale, the progression nodes of the content, and the two cheats.
class DebugOverlayModel {
 public:
  static constexpr int kMoneyStep = 1000;
  static constexpr float kMaxTimeScale = 20.0f;
  static constexpr float kBoostSeconds = 60.0f;

  struct NodeRow {
    std::string name;
    int level = 0;
    int maxLevel = 0;
    bool unlocked = false;
    std::string nextCost;  // empty at the last level
    bool affordable = false;
  };

  // `assets` are the content's loaded assets; the nodes and currencies among them count.
  DebugOverlayModel(engine::World& world, const std::vector<engine::Handle<engine::Asset>>& assets);

  std::size_t ObjectCount() const { return world_.ObjectCount(); }
  std::size_t LiveComponentCount() const { return world_.LiveComponentCount(); }
  // Agents on the navigation crowd.
  std::size_t NavigationAgents() const;
  // Tween queues ticked this frame; nothing without a tween runner.
  std::optional<std::size_t> TweenQueues() const;

  float TimeScale() const { return world_.Time().timeScale; }
  // Kept between 0 and kMaxTimeScale.
  void SetTimeScale(float scale);

  std::vector<NodeRow> Nodes() const;

  struct BoosterRow {
    std::string name;
    bool active = false;
    float secondsLeft = 0.0f;
  };
  std::vector<BoosterRow> Boosters() const;
  // Runs the booster at `index` (of Boosters()) for `seconds` more; false for no such one.
  bool Boost(std::size_t index, float seconds = kBoostSeconds);

  // The currency the cheats deal in: the first of the content that the inventory already
  // keeps a balance of, else the first of the content; nullptr without any.
  modules::looting::LootableDefinition* Currency() const;
  // Gives `amount` of the currency to the inventory; false without an inventory or a
  // currency.
  bool AddMoney(int amount = kMoneyStep);
  // Pays for and raises the node whose next step is cheapest among those the inventory
  // can pay (the content's order breaks ties); nullptr when none can be bought.
  modules::progression::ProgressionNode* BuyNextNode();

  // Told of every cheat that changed the game, after it did.
  [[nodiscard]] engine::Subscription OnCheat(std::function<void(const DebugCheat&)> listener) {
    return cheats_.Subscribe(std::move(listener));
  }
  // Carries out a cheat again; false when it changes nothing now.
  bool Apply(const DebugCheat& cheat);

 private:
  engine::World& world_;
  std::vector<engine::Handle<modules::progression::ProgressionNode>> nodes_;
  std::vector<engine::Handle<modules::looting::LootableDefinition>> currencies_;
  std::vector<engine::Handle<modules::boosters::BoosterDefinition>> boosters_;
  engine::ListenerList<const DebugCheat&> cheats_{"Debug cheat listener raised an exception:"};
};

}  // namespace render
