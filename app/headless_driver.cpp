#include "app/headless_driver.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/boot_timeline.h"
#include "app/bot.h"
#include "app/sim_stats.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/service_customer_caffe_spawner.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/player/model_player.h"
#include "modules/progression/nodes/progression_node.h"

namespace bistro::app {

namespace {

constexpr double kMaxBoostSeconds = 1e7;

template <class T>
std::vector<T*> AssetsOf(const GameHost& host) {
  std::vector<T*> found;
  if (host.Library() == nullptr) return found;
  for (const auto& asset : host.Library()->Assets()) {
    if (auto* typed = dynamic_cast<T*>(asset.Get())) found.push_back(typed);
  }
  return found;
}

// Kept across loads, so that a change of venue keeps counting.
SimStats& AttachStats(GameHost& host) {
  engine::GameObject& holder = host.World().CreateObject("SimStats");
  host.World().KeepAcrossLoads(holder);
  SimStats& stats = holder.AddComponent<SimStats>();
  const auto nodes = AssetsOf<modules::progression::ProgressionNode>(host);
  stats.SetNodeLookup(
      [nodes](const std::string& name) -> const modules::progression::ProgressionNode* {
        for (const auto* node : nodes) {
          if (node->analyticsName == name) return node;
        }
        return nullptr;
      });
  return stats;
}

void ReadEconomy(GameHost& host, const SimStats& stats, SimReport& report) {
  for (const auto& [name, amount] : stats.MoneyCollected()) report.moneyCollected += amount;
  report.upgradesBought = stats.UpgradesBought();
  using modules::looting::ServiceInventory;
  if (ServiceInventory* inventory = ServiceInventory::Container().Resolve(true).Get()) {
    for (auto* lootable : AssetsOf<modules::looting::LootableDefinition>(host)) {
      report.balances[lootable->Name()] = inventory->GetBalance(*lootable).Value();
    }
  }
  for (auto* node : AssetsOf<modules::progression::ProgressionNode>(host)) {
    if (!node->analyticsName.empty()) report.nodes[node->analyticsName] = node->Level().Value();
  }
  if (auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get()) {
    if (auto* level = player->PlayerLevel()) report.playerLevel = level->Value();
  }
}

// Starts the boosters asked for on the command line; false with the reason when one is
// malformed or unknown.
bool StartBoosts(const GameHost& host, const std::vector<std::string>& boosts,
                 std::vector<std::string>& errors) {
  const auto boosters = AssetsOf<modules::boosters::BoosterDefinition>(host);
  for (const std::string& boost : boosts) {
    const std::size_t colon = boost.rfind(':');
    double seconds = 0.0;
    bool good = colon != std::string::npos && colon > 0;
    if (good) {
      try {
        std::size_t used = 0;
        seconds = std::stod(boost.substr(colon + 1), &used);
        good = used == boost.size() - colon - 1 && std::isfinite(seconds) && seconds > 0.0 &&
               seconds <= kMaxBoostSeconds;
      } catch (const std::exception&) {
        good = false;
      }
    }
    if (!good) {
      errors.push_back("--boost " + boost +
                       ": expected NAME:SECONDS with SECONDS above 0 and at most 1e7");
      return false;
    }
    const std::string name = boost.substr(0, colon);
    const auto found = std::find_if(boosters.begin(), boosters.end(), [&name](const auto* b) {
      return b->Name() == name || b->title == name;
    });
    if (found == boosters.end()) {
      std::string known;
      for (const auto* b : boosters) known += (known.empty() ? "" : ", ") + b->Name();
      errors.push_back("--boost " + boost + ": no booster named " + name +
                       (known.empty() ? " (the content has none)" : " (known: " + known + ")"));
      return false;
    }
    (*found)->AddSeconds(static_cast<float>(seconds));
  }
  return true;
}

// The venue's customers: sent in, and who paid.
void ReadCustomers(SimReport& report) {
  using namespace modules::customers::caffe;
  if (auto* spawner = ServiceCustomerCaffeSpawner::Container().Resolve(true).Get()) {
    report.customersSpawned += spawner->Spawned();
  }
  if (auto* till = ModelCashboxCaffe::Container().Resolve(true).Get()) {
    report.customersServed += till->Paid();
  }
}

}  // namespace

HeadlessDriver::HeadlessDriver(SimOptions options) : options_(std::move(options)) {}

void HeadlessDriver::ShowProgress(double done, double total, bool last) const {
  std::fprintf(stderr, "\rsim %.0f / %.0f s of game time%s", done, total, last ? "\n" : "");
  std::fflush(stderr);
}

bool HeadlessDriver::Run(SimReport& report, std::vector<std::string>& errors) {
  const auto wallStart = std::chrono::steady_clock::now();
  engine::Log::ResetCounts();
  report.seed = options_.run.seed;
  report.venue = options_.run.venue.value_or(0);

  GameHost host(options_.run);
  if (!host.Start(errors)) return false;

  BootTimeline timeline(host.World(), report.timeline);
  int loadFrames = 0;
  while (!timeline.Ready()) {
    if (++loadFrames > kLoadFrameLimit) {
      errors.push_back(fmt::format("the game was not ready after {} frames", kLoadFrameLimit));
      return false;
    }
    host.Frame(kFrameSeconds);
    timeline.Observe(host.SceneReady());
  }

  for (const engine::GameObject* root : host.World().Roots()) {
    if (root->Scene() == engine::kPersistentScene) report.services.push_back(root->Name());
  }

  const bool progress = options_.progress && isatty(STDERR_FILENO) != 0;
  auto lastShown = std::chrono::steady_clock::now();
  if (!StartBoosts(host, options_.boosts, errors)) return false;
  SimStats& stats = AttachStats(host);
  std::optional<Bot> bot;
  if (options_.bot) bot.emplace();
  const double start = host.World().Time().time;
  while (host.World().Time().time - start < options_.seconds) {
    if (bot) bot->BeforeFrame(host.World());
    host.Frame(kFrameSeconds);
    if (progress && std::chrono::steady_clock::now() - lastShown > std::chrono::milliseconds(500)) {
      lastShown = std::chrono::steady_clock::now();
      ShowProgress(host.World().Time().time - start, options_.seconds, false);
    }
  }
  if (progress) ShowProgress(options_.seconds, options_.seconds, true);

  using modules::level_management::manager::ServiceSceneManager;
  if (const ServiceSceneManager* manager =
          core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get()) {
    report.venue = manager->Current.Value();
  }
  ReadEconomy(host, stats, report);
  ReadCustomers(report);
  const engine::FrameTime& t = host.World().Time();
  report.frames = t.frameCount;
  report.gameSeconds = t.time;
  const engine::Log::Counts counts = engine::Log::GetCounts();
  report.errors = counts.errors;
  report.warnings = counts.warnings;
  report.realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return true;
}

}  // namespace bistro::app
