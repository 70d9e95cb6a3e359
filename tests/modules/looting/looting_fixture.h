/*
 * Builds a small looting world in code for the tests: a virtual clock, tweens, one currency with
 * its coin template, and a services object with analytics, a recording provider and the inventory.
 * MakePile and MakeLooter add the two sides of a sweep, and Frames or Seconds lets it happen.
 * Coins then go from the pile through the looter's credit to the inventory, where Balance reads
 * them, while the provider keeps the reported transactions. The world owns the objects and
 * components, so the raw pointers and references handed out here are valid no longer than it is.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/mvvm/a_view_model.h"
#include "core/pooling/prefab_pool.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/looting/component_loot_bubble.h"
#include "modules/looting/component_loot_inventory.h"
#include "modules/looting/loot/i_looter.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/looter_component.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/looting/loot/service_inventory.h"

namespace modules::looting::testing {

// The looter's view model, as the player character publishes it.
class TestLooter : public core::mvvm::AViewModel, public ILooter {
 public:
  // The overrides return references to this object's own members, so a test can watch the very
  // channels that the looting code uses through ILooter.
  core::mvvm::ObservableData<std::string>& LootBubbleLabel() override { return bubbleLabel; }
  core::mvvm::ObservableData<bool>& LootBubbleVisible() override { return bubbleVisible; }
  core::mvvm::ObservableCommand<SignalLoot>& ChannelLoot() override { return channelLoot; }
  core::mvvm::ObservableCommand<>& OnLootable() override { return onLootable; }

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table())
            .Add("ChannelLoot", &TestLooter::channelLoot);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

  core::mvvm::ObservableData<std::string> bubbleLabel;
  core::mvvm::ObservableData<bool> bubbleVisible{false};
  core::mvvm::ObservableCommand<SignalLoot> channelLoot;
  core::mvvm::ObservableCommand<> onLootable;
};

// Keeps every record the analytics service hands out.
class RecordingProvider : public core::analytics::AAnalyticsProvider {
 public:
  // Stores a copy, so the record does not depend on the payload after the call.
  void Send(const core::analytics::AnalyticsEvent& payload) override { records.push_back(payload); }
  // Picks out the loot transactions in the order they were sent. The pointers lead into `records`,
  // so another Send may reallocate the vector and leave them dangling; use them before running
  // more frames.
  std::vector<const core::analytics::EventLootTransaction*> Loot() const {
    std::vector<const core::analytics::EventLootTransaction*> out;
    for (const auto& r : records) {
      if (const auto* t = std::get_if<core::analytics::EventLootTransaction>(&r)) out.push_back(t);
    }
    return out;
  }
  std::vector<core::analytics::AnalyticsEvent> records;
};

// A world on the virtual clock with tweens, an inventory and analytics; one currency.
// `prefs` may be handed in so that a second world reads what the first one stored, and a
// device clock that the test moves.
class LootingWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit LootingWorld(engine::Prefs* sharedPrefs = nullptr,
                        engine::WallClock* deviceClock = nullptr) {
    engine::WorldOptions options;
    // ownPrefs is declared before `world`, so it already exists here and is destroyed later than
    // the world that refers to it.
    options.prefs = sharedPrefs != nullptr ? sharedPrefs : &ownPrefs;
    options.wallClock = deviceClock;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
    // Each instantiation builds a new coin and passes its ownership to the caller.
    coinTemplate = std::make_unique<engine::FunctionTemplate>("Coin", [](engine::World& w) {
      auto coin = std::make_unique<engine::GameObject>(w, "Coin");
      coin->AddComponent<ModelLootable>();
      return coin;
    });
    // Has to follow coinTemplate, because MakeLootable stores a handle to it; earlier, the handle
    // would be null.
    money = MakeLootable("money", "cash");
    engine::GameObject& services = world->CreateObject("Services");
    analytics = &services.AddComponent<core::analytics::ServiceKelAnalytics>();
    provider = &services.AddComponent<RecordingProvider>();
    inventory = &services.AddComponent<ServiceInventory>();
  }
  // Left to the reverse member order, the currency and the coin template would go before the world
  // whose components hold handles to them. Resetting by hand ends the tweens first, as they were
  // built on the world, and then the world, while the definitions and prefs still exist.
  ~LootingWorld() {
    tweens.reset();
    world.reset();
  }
  LootingWorld(const LootingWorld&) = delete;
  LootingWorld& operator=(const LootingWorld&) = delete;

  // The guid also serves as the name, and the inventory's storage key ends in it: "money" is kept
  // under "__inventory_money". The caller owns the definition and must keep it alive while
  // components hold handles to it.
  std::unique_ptr<LootableDefinition> MakeLootable(const std::string& guid,
                                                   const std::string& iconLabel) {
    auto lootable = std::make_unique<LootableDefinition>();
    lootable->SetGuid(guid);
    lootable->SetName(guid);
    lootable->iconLabel = iconLabel;
    lootable->prefab = engine::Handle<engine::Template>(coinTemplate.get());
    return lootable;
  }

  struct Looter {
    engine::GameObject* object;
    TestLooter* vm;
    LooterComponent* looter;
    ComponentLootInventory* credit;
  };
  // The object stays inactive until the property name and the income level are set, so activation
  // finds them in place. incomeFactor becomes the single level of the income channel; 2 turns 30
  // swept coins into a balance of 60.
  Looter MakeLooter(const engine::Vec3& position, float incomeFactor = 1.0f,
                    bool withBubble = false) {
    engine::GameObject& object = world->CreateObject("Player");
    object.SetActive(false);
    object.Tf().SetPosition(position);
    auto& vm = object.AddComponent<TestLooter>();
    auto& looter = object.AddComponent<LooterComponent>();
    looter.property = "ChannelLoot";
    auto& credit = object.AddComponent<ComponentLootInventory>();
    credit.channelIncome.levels = {incomeFactor};
    if (withBubble) object.AddComponent<ComponentLootBubble>();
    object.SetActive(true);
    return {&object, &vm, &looter, &credit};
  }

  // A pile with a 2 x 2 x 2 box around `position`.
  ModelLootableBatch& MakePile(const engine::Vec3& position) {
    engine::GameObject& object = world->CreateObject("Pile");
    object.SetActive(false);
    object.Tf().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    // One number for all three sides: a pile at the origin reaches from -1 to 1 on each axis, so a
    // looter at x = 6 is outside.
    box.size = engine::Vec3(2.0f);
    box.isTrigger = true;
    auto& pile = object.AddComponent<ModelLootableBatch>();
    pile.definition = engine::Handle<LootableDefinition>(money.get());
    object.SetActive(true);
    return pile;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Rounds to the nearest frame. 0.9 s divided by the float frame time comes out just under 54,
  // and without the added half the cast would drop a frame.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  engine::Prefs& prefs() { return world->GetPrefs(); }
  int Balance() { return inventory->GetAmount(*money); }

  engine::MemoryPrefs ownPrefs;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
  std::unique_ptr<engine::FunctionTemplate> coinTemplate;
  std::unique_ptr<LootableDefinition> money;
  core::analytics::ServiceKelAnalytics* analytics = nullptr;
  RecordingProvider* provider = nullptr;
  ServiceInventory* inventory = nullptr;
};

}  // namespace modules::looting::testing
