/*
 * Builds a small venue in code for tests of the level bar and the level reward, and steps it on a
 * fixed frame time. The constructor works in dependency order: preferences and world, progression
 * nodes, the coin template and the lootables, then the service, the player and the HUD that point
 * at them. The HUD stays inactive so that a test can still change its fields, and StartHud then
 * activates the bar and the reward. From there Frames, Seconds and RunUntil move time forward.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/pooling/prefab_pool.h"
#include "engine/objects/template.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/model_lootable.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/new_level_ui/ui_new_level_animation.h"
#include "modules/player/model_player.h"
#include "modules/progression/level_bar/model_level_progress_bar.h"
#include "modules/progression/level_bar/player_money_reward_on_level_up.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::level_bar::testing {

using progression::ProgressionNode;
using progression::level_bar::LootableReward;
using progression::level_bar::ModelLevelProgressBar;
using progression::level_bar::PlayerMoneyRewardOnLevelUp;

// A code-built venue on the virtual clock: the experience and player-level nodes, the
// inventory, the character, the level bar and the level reward. Objects are configured
// while inactive and then activated, as content loading does.
class LevelWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  struct Options {
    int initialPlayerLevel = 1;
    int experience = 0;
    // Experience needed to complete each row, as a running total: 8 experience shows as 8/10, and
    // 10 moves on to the next row as 10/25.
    std::vector<int> requirements{10, 25};
    std::vector<LootableReward> rewards;
  };

  explicit LevelWorld(const Options& options) {
    world = std::make_unique<engine::World>(engine::WorldOptions{&prefs});
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);

    MakeNode(experience, "experience", 0);
    MakeNode(level, "player_level", options.initialPlayerLevel);
    // With 0 the node keeps the level it was loaded with, and nothing is set on it.
    if (options.experience != 0) experience.SetLevel(options.experience, false);

    // Must exist before MakeLootable runs, which takes a handle to it. The lambda captures `this`
    // to count coins.
    coin = std::make_unique<engine::FunctionTemplate>("Coin", [this](engine::World& w) {
      ++coinsMade;
      auto made = std::make_unique<engine::GameObject>(w, "Coin");
      made->AddComponent<looting::ModelLootable>();
      return made;
    });
    MakeLootable(money, "money");
    MakeLootable(gems, "gems");

    engine::GameObject& services = Inactive("Services");
    inventory = &services.AddComponent<looting::ServiceInventory>();
    services.SetActive(true);

    engine::GameObject& character = Inactive("Player");
    character.Tf().SetPosition({5.0f, 0.0f, 5.0f});
    player = &character.AddComponent<player::ModelPlayer>();
    player->nodePlayerLevel = engine::Handle<ProgressionNode>(&level);
    character.SetActive(true);

    engine::GameObject& hud = Inactive("Hud");
    // The target is the HUD's first child. The HUD is also the star container, so stars made there
    // follow from child index 1.
    engine::GameObject& target = world->CreateObject("StarTarget", &hud);
    target.Tf().SetPosition({0.0f, 20.0f, 0.0f});
    bar = &hud.AddComponent<ModelLevelProgressBar>();
    bar->starTarget = engine::Handle<engine::GameObject>(&target);
    bar->starParticleContainer = engine::Handle<engine::GameObject>(&hud);
    bar->nodeExperience = engine::Handle<ProgressionNode>(&experience);
    bar->nodeLevel = engine::Handle<ProgressionNode>(&level);
    for (int required : options.requirements) bar->levels.push_back({required});
    reward = &hud.AddComponent<PlayerMoneyRewardOnLevelUp>();
    reward->_moneyRewards = options.rewards;
    reward->_modelPlayer = engine::Handle<player::ModelPlayer>(player);
  }

  // The tween runner was built on the world, so it goes first. The world goes next, while the
  // nodes, lootables and preferences its components point at are still alive.
  ~LevelWorld() {
    tweens.reset();
    world.reset();
  }
  // A copy would hold handles and a lambda that still point into the original object.
  LevelWorld(const LevelWorld&) = delete;
  LevelWorld& operator=(const LevelWorld&) = delete;

  // Places the bar and the reward (after the test has configured them).
  void StartHud() { world->Find("Hud")->SetActive(true); }

  // An overlay without artwork: every part is missing, only its timing runs.
  new_level_ui::UiNewLevelAnimation& BareOverlay() {
    engine::GameObject& o = Inactive("Overlay");
    auto& overlay = o.AddComponent<new_level_ui::UiNewLevelAnimation>();
    o.SetActive(true);
    return overlay;
  }

  // Switches the object off before a component is added, so that components can be filled in
  // before they first become active.
  engine::GameObject& Inactive(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world->CreateObject(name, parent);
    o.SetActive(false);
    return o;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Rounds to the nearest frame. As a float kFrame is slightly above 1/60, so 0.1 seconds divides
  // to just under 6, and plain truncation would run 5 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Runs frames until `done` holds; true when it did within `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 3600) {
    // The condition is tested before each frame, so one that already holds costs no time. The
    // default limit is 60 seconds of virtual time.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Frame(kFrame);
    }
    return done();
  }
  double Now() const { return world->Time().realtimeSinceStartup; }
  int Balance(const looting::LootableDefinition& lootable) {
    return inventory->GetAmount(lootable);
  }
  static LootableReward Reward(std::vector<looting::LootEntry> entries) {
    LootableReward row;
    row._entries = std::move(entries);
    return row;
  }

  // Members down to `coin` are declared before the world, which keeps them alive longer than the
  // world that uses them.
  engine::MemoryPrefs prefs;
  ProgressionNode experience;
  ProgressionNode level;
  looting::LootableDefinition money;
  looting::LootableDefinition gems;
  std::unique_ptr<engine::FunctionTemplate> coin;
  int coinsMade = 0;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
  looting::ServiceInventory* inventory = nullptr;
  player::ModelPlayer* player = nullptr;
  ModelLevelProgressBar* bar = nullptr;
  PlayerMoneyRewardOnLevelUp* reward = nullptr;

 private:
  void MakeNode(ProgressionNode& node, const std::string& guid, int initialLevel) {
    node.SetGuid(guid);
    node.SetName(guid);
    node.analyticsName = guid;
    node.initialLevel = initialLevel;
    // Loading comes last, after the guid and the initial level are set. With nothing stored, a
    // node with initial level 3 then starts at 3.
    node.Load(prefs);
  }
  void MakeLootable(looting::LootableDefinition& lootable, const std::string& guid) {
    lootable.SetGuid(guid);
    lootable.SetName(guid);
    lootable.icon.name = guid + "_icon";
    // Both lootables share the one coin template, so coinsMade counts builds for money and gems
    // together.
    lootable.prefab = engine::Handle<engine::Template>(coin.get());
  }
};

}  // namespace modules::level_bar::testing
