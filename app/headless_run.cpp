/*
 * Takes one game through loading and play and gathers its figures. Start builds the host and the
 * watchers; load frames then run until the boot timeline reports the venue ready, and BeginPlay
 * makes the one crossing into play, where stats_ is set and the start time taken. After a frame
 * the watchers read the world and keep their own figures, which Report collects. A run that failed
 * or was not started refuses further frames. stats_ points into the world, so it is good only
 * while host_ lives.
 */
#include "app/headless_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "app/boot_timeline.h"
#include "app/sim_stats.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/screen/screen.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/customers/customer_status.h"
#include "modules/customers/customer_tally.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/player/model_player.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/model_stack_worker.h"

namespace bistro::app {

namespace {

// Whole seconds up to this bound fit a float exactly (that holds to 16,777,216), and AddSeconds is
// handed a float.
constexpr double kMaxBoostSeconds = 1e7;

// The pointers are borrowed, not owned, and come in the library's order. A host without a library
// yet gives an empty list.
template <class T>
std::vector<T*> AssetsOf(const GameHost& host) {
  std::vector<T*> found;
  if (host.Library() == nullptr) return found;
  for (const auto& asset : host.Library()->Assets()) {
    if (auto* typed = dynamic_cast<T*>(asset.Get())) found.push_back(typed);
  }
  return found;
}

// The folder of assets a node belongs to: "cafe" for "assets/cafe/nodes/hall.json",
// "common" for what every venue shares.
std::string NodeGroup(const std::string& file) {
  // For "assets/cafe/nodes/hall.json" the slashes are at 6 and 11, so the result is the 4
  // characters from 7, "cafe". A path with fewer than two slashes has no group and gives "".
  const std::size_t first = file.find('/');
  const std::size_t second = first == std::string::npos ? first : file.find('/', first + 1);
  if (second == std::string::npos) return "";
  return file.substr(first + 1, second - first - 1);
}

// Kept across loads, so that a change of venue keeps counting.
SimStats& AttachStats(GameHost& host) {
  engine::GameObject& holder = host.World().CreateObject("SimStats");
  host.World().KeepAcrossLoads(holder);
  SimStats& stats = holder.AddComponent<SimStats>();
  const auto nodes = AssetsOf<modules::progression::ProgressionNode>(host);
  // The lookup holds its own copy of the node list, since it outlives this function. The two
  // figures after it are the number of nodes and the sum of their upgrades.
  stats.SetNodeLookup(
      [nodes](const std::string& name, int level) -> const modules::progression::ProgressionNode* {
        // Venues may name nodes alike: the one just changed is the one at that level.
        const modules::progression::ProgressionNode* named = nullptr;
        // A node with the right name at another level is kept as a fallback, the last such one
        // winning. The result is null only when no node has the name.
        for (const auto* node : nodes) {
          if (node->analyticsName != name) continue;
          if (node->Level().Value() == level) return node;
          named = node;
        }
        return named;
      },
      nodes.size(),
      std::accumulate(
          nodes.begin(), nodes.end(), std::size_t{0},
          [](std::size_t sum, const auto* node) { return sum + node->upgrades.size(); }));
  return stats;
}

// Adds to moneyCollected and purchases instead of replacing them, so it needs a report not filled
// before: a second call on the same one would count them twice. A service that does not resolve
// leaves its figures as they were.
void ReadEconomy(GameHost& host, const SimStats& stats, SimReport& report) {
  for (const auto& [name, amount] : stats.MoneyCollected()) report.moneyCollected += amount;
  report.upgradesBought = stats.UpgradesBought();
  for (const SimStats::Purchase& p : stats.Purchases()) {
    report.purchases.push_back({p.at, std::string(p.node), p.level, SimStats::SellerName(p.from)});
  }
  using modules::looting::ServiceInventory;
  if (ServiceInventory* inventory = ServiceInventory::Container().Resolve(true).Get()) {
    for (auto* lootable : AssetsOf<modules::looting::LootableDefinition>(host)) {
      report.balances[lootable->Name()] = inventory->GetBalance(*lootable).Value();
    }
  }
  if (const engine::ContentLibrary* library = host.Library()) {
    for (const auto& [file, asset] : library->AssetFiles()) {
      const auto* node = dynamic_cast<const modules::progression::ProgressionNode*>(asset.Get());
      // The analytics name is the key within the group, so a node without one cannot be listed.
      if (node == nullptr || node->analyticsName.empty()) continue;
      report.nodes[NodeGroup(file)][node->analyticsName] = node->Level().Value();
    }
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
  // Boosters start one by one as the list is read, so a bad entry returns false with those before
  // it already running. BeginPlay then marks the whole run as failed.
  for (const std::string& boost : boosts) {
    // The last colon splits the entry, so a name may hold colons itself: "a:b:30" is "a:b" for 30
    // seconds. A colon in first place would leave no name and is refused.
    const std::size_t colon = boost.rfind(':');
    double seconds = 0.0;
    bool good = colon != std::string::npos && colon > 0;
    if (good) {
      try {
        std::size_t used = 0;
        seconds = std::stod(boost.substr(colon + 1), &used);
        // stod stops at the first character it cannot use, so the count refuses trailing text:
        // "30s" uses 2 of 3 characters. It also parses "inf" and "nan", hence the finite test;
        // empty or out-of-range numbers throw and are caught below.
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
    // Either the asset's name or its title will do, and the first match in library order is taken.
    // The error below lists names only.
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

// What the live customers of every kind are doing: state name -> how many.
StallWatch::Customers CustomerStates() {
  StallWatch::Customers states;
  for (const auto& handle : modules::customers::ICustomerStatus::Set().List()) {
    if (const auto* customer = handle.Get()) ++states[std::string(customer->StateName())];
  }
  return states;
}

VenueLog::Customers LiveCustomers() {
  const auto totals = modules::customers::ICustomerTally::Sum();
  return {totals.spawned, totals.served};
}

// The run's customers: those of every venue visited, or the live ones of a scene run on its
// own, which has no venue loads.
VenueLog::Customers RunCustomers(const VenueLog& venues) {
  return venues.Visits().empty() ? LiveCustomers() : venues.Total();
}

// The economy as the services show it: the current venue's part of the levels map names
// its currency and the next venue's node.
class GameEconomy final : public EconomyProbe {
 public:
  // Holds references only, so it must not outlive the run's stats and venue log. Watch makes a new
  // one for every frame of play.
  GameEconomy(const SimStats& stats, const VenueLog& venues) : stats_(stats), venues_(venues) {}

  // Any missing link gives false: no map, no inventory, no current or next venue, a locked node,
  // or a node with no further upgrade or no cost on it. The cost tested is that of the next
  // venue's node, not of one in the current venue.
  bool NextVenueAffordable() const override {
    using modules::levels_map::LevelMapPartModel;
    const auto* map = modules::levels_map::LevelsMapModel::Container().Resolve(true).Get();
    auto* inventory = modules::looting::ServiceInventory::Container().Resolve(true).Get();
    if (map == nullptr || inventory == nullptr) return false;
    const LevelMapPartModel* current = map->CurrentLevelPart.Value();
    const std::optional<int> index =
        current != nullptr ? map->GetLevelIndex(*current) : std::nullopt;
    const LevelMapPartModel* next = index ? map->GetLevel(*index + 1) : nullptr;
    const modules::progression::ProgressionNode* node = next != nullptr ? next->Node() : nullptr;
    if (node == nullptr || !node->IsUnlocked()) return false;
    const auto* step = node->NextUpgrade();
    return step != nullptr && step->cost && inventory->CanPay(*step->cost);
  }

  // A service or value that cannot be found leaves its field at the default, so a sample can be
  // taken in a scene without venues.
  EconomySample Sample() const override {
    EconomySample sample;
    using modules::level_management::manager::ServiceSceneManager;
    if (const ServiceSceneManager* manager =
            core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get()) {
      sample.venue = manager->Current.Value();
    }
    const auto* map = modules::levels_map::LevelsMapModel::Container().Resolve(true).Get();
    auto* inventory = modules::looting::ServiceInventory::Container().Resolve(true).Get();
    const modules::looting::LootableDefinition* currency =
        map != nullptr ? map->TryGetCurrentLootableDefinition() : nullptr;
    if (currency != nullptr && inventory != nullptr) {
      sample.balance = inventory->GetBalance(*currency).Value();
    }
    if (auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get()) {
      if (auto* level = player->PlayerLevel()) sample.playerLevel = level->Value();
    }
    sample.customersServed = RunCustomers(venues_).served;
    sample.upgradesBought = stats_.UpgradesBought();
    sample.nodesBought = stats_.NodesBought();
    return sample;
  }

 private:
  const SimStats& stats_;
  const VenueLog& venues_;
};

}  // namespace

// The log's counts are running totals, so the difference is what was logged during this object's
// life: 5 errors before and 7 now add 2. Two tallies on the same total must not overlap, or the
// shared part would be added twice, which is why RunFrame leaves the tally to its callers.
HeadlessRun::LogTally::~LogTally() {
  const engine::Log::Counts now = engine::Log::GetCounts();
  total_.errors += now.errors - before_.errors;
  total_.warnings += now.warnings - before_.warnings;
}

// economy_ reads options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before economy_ in the class.
HeadlessRun::HeadlessRun(SimOptions options)
    : options_(std::move(options)), economy_(options_.sampleSeconds) {}

HeadlessRun::~HeadlessRun() {
  if (recorder_ && host_) recorder_->Quit(host_->World().Time().frameCount);
  // The watchers and the bot go before the world they watch.
  replayOverlay_.reset();
  bot_.reset();
  adverts_.reset();
  timelineWatch_.reset();
  host_.reset();
}

bool HeadlessRun::Start(std::vector<std::string>& errors) {
  wallStart_ = std::chrono::steady_clock::now();
  const LogTally tally(logged_);
  // The recording is opened before the host is built, so a file that cannot be opened ends the run
  // before any content is loaded.
  if (!options_.recordFile.empty()) {
    std::string error;
    recorder_ = InputRecorder::Open(options_.recordFile, error);
    if (!recorder_) {
      errors.push_back(error);
      failed_ = true;
      return false;
    }
  }
  host_ = std::make_unique<GameHost>(options_.run);
  if (!host_->Start(errors)) {
    failed_ = true;
    return false;
  }
  if (const auto& replay = options_.run.replay) {
    host_->World().GetScreen().SetSize(replay->Header().screenWidth, replay->Header().screenHeight);
    // NextStep dereferences the overlay for every replayed frame, so it has to exist before the
    // first one.
    replayOverlay_ =
        std::make_unique<render::DebugOverlayModel>(host_->World(), host_->Library()->Assets());
  }
  // The watcher is given timeline_, which belongs to the run, and Report copies the entries from
  // there. It needs the world, so it comes after the host's start.
  timelineWatch_ = std::make_unique<BootTimeline>(host_->World(), timeline_);
  adverts_ = std::make_unique<AdvertTally>(host_->Sdk().Ads());
  return true;
}

// Call it exactly once per frame, just before the host's Frame, since each call uses up one
// recorded frame. The recording's step replaces the one passed in; once the recording is used up,
// the caller's step counts again. The recorder comes second, so that recording a replay takes down
// the step really run.
float HeadlessRun::NextStep(float step) {
  if (const auto& replay = options_.run.replay; replay && replayed_ < replay->Frames().size()) {
    step = replay->Apply(replayed_++, *host_, *replayOverlay_);
  }
  if (recorder_) recorder_->Frame(*host_, options_.bot, step);
  return step;
}

// A replay given no game time to run ends with its recording.
bool HeadlessRun::ReplayOver() const {
  const auto& replay = options_.run.replay;
  // With a finite time asked for this stays false, and the run goes on past the recording's last
  // frame on the caller's steps until that time is reached.
  return replay && std::isinf(options_.seconds) && replayed_ >= replay->Frames().size();
}

bool HeadlessRun::LoadFrame(float step, std::vector<std::string>& errors) {
  // The count is tested before the frame runs, so 3600 load frames are allowed and the 3601st call
  // fails.
  if (++loadFrames_ > kLoadFrameLimit) {
    errors.push_back(fmt::format("the game was not ready after {} frames", kLoadFrameLimit));
    failed_ = true;
    return false;
  }
  host_->Frame(NextStep(step));
  adverts_->Frame();
  // FollowVenues compares the load count kept by the timeline watcher, so the watcher has to see
  // the frame first. Watch keeps the same order.
  timelineWatch_->Observe(host_->SceneReady());
  FollowVenues();
  // True while still loading. On the frame that makes the venue ready, the result is that of
  // BeginPlay.
  return !timelineWatch_->Ready() || BeginPlay(errors);
}

bool HeadlessRun::BeginPlay(std::vector<std::string>& errors) {
  // The names are taken before AttachStats adds its own kept object to the world, so that object
  // is not listed as a service.
  for (const engine::GameObject* root : host_->World().Roots()) {
    if (root->Scene() == engine::kPersistentScene) services_.push_back(root->Name());
  }
  if (!StartBoosts(*host_, options_.boosts, errors)) {
    failed_ = true;
    return false;
  }
  stats_ = &AttachStats(*host_);
  if (options_.bot) bot_.emplace();
  // Play time is measured from here, so boot and loading do not use up the seconds asked for. The
  // watchers get the same start.
  start_ = host_->World().Time().time;
  stalls_.Begin(start_, CustomerStates());
  economy_.Begin(start_, stats_->UpgradesBought());
  playing_ = true;
  return true;
}

// Works in both stages. While loading, stats_ is still null and upgrades count as 0, so the first
// venue is entered with 0.
void HeadlessRun::FollowVenues() {
  const int upgrades = stats_ != nullptr ? stats_->UpgradesBought() : 0;
  if (timelineWatch_->VenueLoads() != venueLoadsSeen_) {
    // Marked as seen even when no scene manager resolves; such a load is then not entered later.
    venueLoadsSeen_ = timelineWatch_->VenueLoads();
    using modules::level_management::manager::ServiceSceneManager;
    if (const ServiceSceneManager* manager =
            core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get()) {
      venues_.Enter(manager->Current.Value(), host_->World().LoadedScene(),
                    host_->World().Time().time, upgrades);
      economy_.Enter(manager->Current.Value(), host_->World().Time().time);
    }
  }
  // Comes after Enter, so that on the frame of a load the figures are offered to a log that
  // already knows the new venue.
  venues_.Frame(host_->World().LoadedScene(), LiveCustomers(), upgrades);
}

void HeadlessRun::Watch() {
  timelineWatch_->Observe(host_->SceneReady());
  FollowVenues();
  adverts_->Frame();
  // A running total, so any difference from the last frame's value means progress was made in this
  // frame.
  const std::int64_t progress = stats_->ProgressEvents();
  // CustomerStates is passed as a function, not called here, so the walk over all customers is
  // made only if the watch asks for it.
  stalls_.Frame(host_->World().Time().time, progress != progressSeen_, CustomerStates);
  progressSeen_ = progress;
  // Comes after FollowVenues, because the probe reads the customers served from venues_.
  economy_.Frame(host_->World().Time().time, stats_->UpgradesBought(),
                 GameEconomy(*stats_, venues_));
}

double HeadlessRun::GameSecondsRun() const {
  return playing_ ? host_->World().Time().time - start_ : 0.0;
}

// The frame on which BeginPlay succeeds still counts as a load frame: the bot and Watch begin with
// the next one. The caller must hold the world's scope and a log tally.
bool HeadlessRun::RunFrame(float step, std::vector<std::string>& errors) {
  if (!playing_) {
    if (!LoadFrame(step, errors)) return false;
    quests_.Frame(host_->World());
    return true;
  }
  // The bot acts before NextStep, so its turn is over when the recorder takes the frame down.
  if (bot_) bot_->BeforeFrame(host_->World());
  host_->Frame(NextStep(step));
  Watch();
  quests_.Frame(host_->World());
  return true;
}

bool HeadlessRun::Frame(float step, std::vector<std::string>& errors) {
  if (failed_ || !host_) return false;
  const LogTally tally(logged_);
  // Lookups such as Container().Resolve take no world as an argument, so the run's own world must
  // be in scope around the frame when several runs share a process.
  const engine::World::Scope scope(host_->World());
  return RunFrame(step, errors);
}

bool HeadlessRun::Step(int frames, std::vector<std::string>& errors) {
  if (failed_ || !host_) return false;
  const LogTally tally(logged_);
  const engine::World::Scope scope(host_->World());
  for (int i = 0; i < frames; ++i) {
    // Tested before every frame, so a batch can stop partway. With 0 seconds asked for, no frame
    // of play runs at all: the test is met as soon as play has begun.
    if (ReplayOver() || (playing_ && GameSecondsRun() >= options_.seconds)) return false;
    if (!RunFrame(kFrameSeconds, errors)) return false;
  }
  // Tested again after the batch, so a run that ends on its last frame says so at once and the
  // caller needs no further call to find out.
  return !ReplayOver() && (!playing_ || GameSecondsRun() < options_.seconds);
}

void HeadlessRun::Report(SimReport& report) {
  report.seed = options_.run.seed;
  // The venue asked for, or 0, stands only until the scene manager can name the current one below.
  report.venue = options_.run.venue.value_or(0);
  report.timeline = timeline_;
  report.venues = venues_.Visits();
  report.services = services_;
  // stats_ and the start time are set by BeginPlay, so a run that never got that far reports only
  // its timeline, venues, services, adverts, log counts and real time.
  if (playing_) {
    // This tally ends with the block, before logged_ is read below, so errors and warnings logged
    // while reading the figures are in the report too.
    const LogTally tally(logged_);
    const engine::World::Scope scope(host_->World());
    using modules::level_management::manager::ServiceSceneManager;
    if (const ServiceSceneManager* manager =
            core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get()) {
      report.venue = manager->Current.Value();
    }
    ReadEconomy(*host_, *stats_, report);
    const VenueLog::Customers customers = RunCustomers(venues_);
    report.customersSpawned = customers.spawned;
    report.customersServed = customers.served;
    report.venues = venues_.Visits();
    report.workers = modules::stacking::ModelStackWorker::Set().Count();
    const engine::FrameTime& t = host_->World().Time();
    report.frames = t.frameCount;
    // The world's whole time, with boot and loading in it, unlike GameSecondsRun, which starts at
    // play.
    report.gameSeconds = t.time;
    report.stalls = stalls_.Stalls(t.time);
    report.questStep = quests_.Step();
    report.pacing = economy_.Pacing();
    if (economy_.Sampled()) report.samples = economy_.Samples();
  }
  // Null when Start failed before making it; the report then keeps its own value.
  if (adverts_) report.adverts = adverts_->Shown();
  report.errors = logged_.errors;
  report.warnings = logged_.warnings;
  // Real time since Start was called, up to this report, so time spent between steps counts as
  // well.
  report.realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

}  // namespace bistro::app
