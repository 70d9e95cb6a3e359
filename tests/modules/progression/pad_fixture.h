/*
 * Builds a small game in memory for tests of upgrade pads: currencies, a priced node and stored
 * preferences on one side, a running world with its services on the other. PadWorld borrows
 * PadAssets, so the assets must be constructed first and destroyed last. Tests add pads, move the
 * player onto them and advance time in fixed frames, then read the balance, the node level, the
 * stored level and the recorded events. The node lives in the assets but reads its level from the
 * preferences each time a PadWorld is built.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/pooling/prefab_pool.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/triggers/trigger_area.h"
#include "modules/triggers/trigger_invoker.h"
#include "sdk/sdk.h"

namespace modules::progression::testing {

// Keeps node upgrades and spend records as the analytics service hands them out.
class PadEventRecorder : public core::analytics::AAnalyticsProvider {
 public:
  struct Raise {
    std::string name;
    int level;
    bool rewarded;
    bool operator==(const Raise&) const = default;
  };
  std::vector<Raise> raises;
  int spends = 0;

  // The payload is a variant, so get_if gives null for a kind it does not hold, and other events
  // pass by unrecorded. Spends are only counted; a transaction of another type leaves the count
  // alone.
  void Send(const core::analytics::AnalyticsEvent& payload) override {
    if (const auto* e = std::get_if<core::analytics::EventNodeUpgraded>(&payload)) {
      raises.push_back({e->Name(), e->Level(), e->Rewarded()});
    }
    if (const auto* t = std::get_if<core::analytics::EventLootTransaction>(&payload)) {
      if (t->Type() == core::analytics::LootTransactionType::Spend) ++spends;
    }
  }
};

// Currencies and a node that outlive the worlds made over them, with the stored
// preferences: a second world over the same pieces is a restart.
struct PadAssets {
  // The order matters: MakeLootable takes the address of the coin template and MakeNode
  // dereferences money, so the coin comes first, then the currencies, then the kitchen.
  PadAssets() {
    coin = std::make_unique<engine::FunctionTemplate>("Coin", [](engine::World& w) {
      auto object = std::make_unique<engine::GameObject>(w, "Coin");
      object->AddComponent<looting::ModelLootable>();
      return object;
    });
    money = MakeLootable("money", "cash");
    gems = MakeLootable("gems", "gem");
    kitchen = MakeNode("kitchen-guid", "Kitchen");
  }

  std::unique_ptr<looting::LootableDefinition> MakeLootable(const std::string& guid,
                                                            const std::string& icon) {
    auto lootable = std::make_unique<looting::LootableDefinition>();
    lootable->SetGuid(guid);
    lootable->SetName(guid);
    lootable->iconLabel = icon;
    // The handle is built from a raw pointer while the unique_ptr keeps ownership, so both
    // currencies share one template that must outlive them.
    lootable->prefab = engine::Handle<engine::Template>(coin.get());
    return lootable;
  }
  // A node priced 100 money, then 250 money: two levels to sell.
  std::unique_ptr<ProgressionNode> MakeNode(const std::string& guid, const std::string& name) {
    auto node = std::make_unique<ProgressionNode>();
    node->SetGuid(guid);
    node->SetName(name);
    node->analyticsName = name;
    // Entry n is the price of leaving level n: the first takes the node from 0 to 1 for 100, the
    // second from 1 to 2 for 250.
    node->upgrades = {Price({{*money, 100}}), Price({{*money, 250}})};
    return node;
  }
  // Entries carry references because the step stores the address of each definition; a definition
  // must therefore outlive every step priced in it.
  static NodeLevelInfo Price(std::vector<std::pair<looting::LootableDefinition&, int>> entries) {
    NodeLevelInfo step;
    // Makes the optional cost present but empty. A step without a cost is a different case: its
    // labels are blank, while an empty cost reads FREE.
    step.cost.emplace();
    for (auto& [type, amount] : entries) {
      step.cost->emplace_back(engine::Handle<looting::LootableDefinition>(&type), amount);
    }
    return step;
  }

  // Destruction runs in reverse, so the kitchen goes before the currencies it is priced in, and
  // those before the coin template they point to.
  engine::MemoryPrefs prefs;
  std::unique_ptr<engine::FunctionTemplate> coin;
  std::unique_ptr<looting::LootableDefinition> money;
  std::unique_ptr<looting::LootableDefinition> gems;
  std::unique_ptr<ProgressionNode> kitchen;
};

// A world on the virtual clock with tweens, the SDK, analytics, haptics and an inventory,
// and a player carrying the trigger invoker far from everything. Pads are added on demand,
// each with a 2 x 1 x 2 floor area around its position.
class PadWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // A pad at x = 0 covers x from -1 to 1, so a player at -6 starts well outside it.
  static constexpr float kAway = -6.0f;

  explicit PadWorld(PadAssets& assets) : assets_(assets) {
    world = std::make_unique<engine::World>(engine::WorldOptions{&assets.prefs});
    core::dependency_management::KelLocator::Single<sdk::Sdk>(*world).Attach(
        engine::Handle<sdk::Sdk>(&publisher));
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
    drive = publisher.Drive(*world);
    engine::GameObject& services = world->CreateObject("Services");
    services.AddComponent<core::analytics::ServiceKelAnalytics>();
    services.AddComponent<core::haptic::ServiceKelHaptic>();
    recorder = &services.AddComponent<PadEventRecorder>();
    inventory = &services.AddComponent<looting::ServiceInventory>();
    // The node object may have served an earlier world, so it is loaded again here, once the
    // services are up.
    assets.kitchen->Load(assets.prefs);
    player = &world->CreateObject("Player");
    player->Tf().SetPosition({kAway, 0.0f, 0.0f});
    player->AddComponent<triggers::TriggerInvoker>();
  }
  ~PadWorld() { Close(); }
  PadWorld(const PadWorld&) = delete;
  PadWorld& operator=(const PadWorld&) = delete;

  // Ends the run as the game host does: tweens first, then the world.
  void Close() {
    // Tests may call Close early to look at what was stored; the destructor then finds the
    // pointers already empty. Afterwards player, recorder and inventory point at destroyed
    // objects, so MoveTo, Frames and Money must not be called, while Level and StoredLevel still
    // work because they read the assets.
    drive.Reset();
    tweens.reset();
    world.reset();
  }

  template <class TPad>
  TPad& AddPad(const std::string& name, float x, ProgressionNode* node = nullptr) {
    engine::GameObject& object = world->CreateObject(name);
    // The object stays inactive until the node, the collider and the trigger area are in place, so
    // the pad is not activated with half its setup.
    object.SetActive(false);
    object.Tf().SetPosition({x, 0.0f, 0.0f});
    auto& pad = object.AddComponent<TPad>();
    // Without a node of its own the pad sells the shared kitchen.
    pad.node = engine::Handle<ProgressionNode>(node != nullptr ? node : assets_.kitchen.get());
    engine::GameObject& area = world->CreateObject(name + "_area", &object);
    area.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f, 1.0f, 2.0f);
    area.AddComponent<triggers::TriggerArea>().property = "ChannelTrigger";
    object.SetActive(true);
    return pad;
  }

  // Puts the player there at once, with no path between. A test of walking has to call it in small
  // steps with a frame after each.
  void MoveTo(float x) { player->Tf().SetPosition({x, 0.0f, 0.0f}); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame. As a float, kFrame is slightly above 1/60, so 0.05 /
  // kFrame falls just short of 3 and plain truncation would run 2 frames instead of 3.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Game time; -1 once the world is going away.
  double Now() const { return world ? world->Time().time : -1.0; }

  int Money() { return inventory->GetAmount(*assets_.money); }
  void GiveMoney(int amount) { inventory->Account().Receive(*assets_.money, amount); }
  int Level() const { return assets_.kitchen->Level().Value(); }
  // An empty result means the level was never stored, which a default of 0 from GetInt could not
  // be told apart from a stored 0.
  std::optional<int> StoredLevel() const {
    const std::string key = assets_.kitchen->PrefKey();
    if (!assets_.prefs.HasKey(key)) return std::nullopt;
    return assets_.prefs.GetInt(key, 0);
  }

  // Declared before world so that it is destroyed later, since the world's locator is given a
  // pointer to it.
  sdk::Sdk publisher;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
  engine::Subscription drive;
  // These three belong to the world's objects and are valid only while the world exists.
  PadEventRecorder* recorder = nullptr;
  looting::ServiceInventory* inventory = nullptr;
  engine::GameObject* player = nullptr;

 private:
  PadAssets& assets_;
};

}  // namespace modules::progression::testing
