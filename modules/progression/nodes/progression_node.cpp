/*
 * Keeps a level that is stored in preferences, raised by purchases and rewards, and locked until a
 * parent node has come far enough. Load connects the level to its key, brings it into range, adds
 * levels kept under former keys, and then either initializes the node or makes it follow its
 * parent. Upgrade, SetLevel and AddLevels all end in Change, which ignores a locked node and
 * otherwise sets the level, reports it and puts off the Upgraded signal to the end of the frame.
 */
#include "modules/progression/nodes/progression_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/analytics/analytics_events.h"
#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez.h"
#include "core/ez_tween/ez_runner.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/mvvm/observable_utils.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace modules::progression {

namespace {

// Counters may be raised by large amounts; they stop at the ends of int instead of wrapping.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

ProgressionNode::~ProgressionNode() {
  // Only a node that registered in Load has a listener to take back. Left in place, it would let
  // the parent call into a destroyed node.
  if (!followsParent_) return;
  if (ProgressionNode* p = parent.Get())
    p->level_.RemoveListener(this, &ProgressionNode::OnParentLevel);
}

bool ProgressionNode::IsUnlocked() const {
  const ProgressionNode* p = parent.Get();
  // A null parent has two meanings: one that was never assigned makes this a root, which is
  // unlocked, while one that is assigned but cannot be reached keeps the node locked.
  if (p == nullptr) return !parent.Assigned();
  return p->level_.Value() >= parentLevel;
}

const NodeLevelInfo* ProgressionNode::NextUpgrade() const {
  const int level = level_.Value();
  // With three upgrades, levels 0 to 2 have a next step; level 3 and level -1 have none.
  if (level < 0 || static_cast<std::size_t>(level) >= upgrades.size()) return nullptr;
  return &upgrades[static_cast<std::size_t>(level)];
}

void ProgressionNode::Upgrade(bool rewarded) {
  Change(SaturatingAdd(level_.Value(), 1), rewarded);
}

void ProgressionNode::SetLevel(int level, bool rewarded) {
  Change(level, rewarded);
}

void ProgressionNode::AddLevels(int amount, bool rewarded) {
  Change(SaturatingAdd(level_.Value(), amount), rewarded);
}

void ProgressionNode::Change(int level, bool rewarded) {
  if (!IsUnlocked()) return;
  level_.SetValue(level);
  if (auto* haptic = core::haptic::ServiceKelHaptic::Container().Resolve(true).Get()) {
    haptic->Heavy();
  }
  if (auto* analytics = core::analytics::ServiceKelAnalytics::Container().Resolve(true).Get()) {
    // The level is read back after SetValue, so the event carries the new level.
    analytics->Send(core::analytics::EventNodeUpgraded(analyticsName, level_.Value(), rewarded));
  }
  EmitUpgradedAtFrameEnd();
}

void ProgressionNode::EmitUpgradedAtFrameEnd() {
  // Without a tween runner the world is going away and no frame end will come; the level
  // itself is already set and stored.
  const engine::Handle<core::ez_tween::EZRunner> runner =
      core::dependency_management::KelLocator::Resolve<core::ez_tween::EZRunner>(true);
  if (!runner.Alive()) return;
  // The node may be unloaded before the frame ends; the step then does nothing.
  runner->Spawn()->Call([self = engine::Handle<ProgressionNode>(this)] {
    if (ProgressionNode* node = self.Get()) node->upgraded_.Emit();
  });
}

void ProgressionNode::Load(engine::Prefs& prefs) {
  // The state leaves kUnloaded before the parent is loaded, so a repeated or re-entrant call
  // returns here.
  if (loadState_ != LoadState::kUnloaded) return;
  loadState_ = LoadState::kLoading;
  core::mvvm::ObservableUtils::ConnectPref(prefs, level_, PrefKey(), -1);
  ClampLoadedLevel(prefs);
  MergeFormerLevels(prefs);
  ProgressionNode* p = parent.Get();
  if (p == nullptr) {
    // A parent that is assigned but unreachable leaves the node at its loaded level, without
    // raising it to initialLevel.
    if (!parent.Assigned()) Initialize();
  } else if (p->ChainReaches(*this)) {
    // Following such a chain would re-publish levels around the loop forever.
    engine::Log::Error(
        fmt::format(
            "ProgressionNode {}: its parents lead back to itself; it does not follow its parent",
            Name()),
        Name());
  } else {
    // The parent's stored level has to be in place before this node starts to follow it.
    p->Load(prefs);
    followsParent_ = true;
    p->level_.AddListener(this, &ProgressionNode::OnParentLevel);
  }
  loadState_ = LoadState::kLoaded;
}

void ProgressionNode::ClampLoadedLevel(engine::Prefs& prefs) {
  // The ceiling is never below initialLevel: with 3 upgrades and an initialLevel of 5 it is 5, so
  // the starting level does not count as damaged.
  const int steps = upgrades.empty() ? maxLevel : static_cast<int>(upgrades.size());
  core::mvvm::ObservableUtils::ClampLoadedPref(prefs, level_, PrefKey(), -1,
                                               std::max(steps, initialLevel));
}

void ProgressionNode::MergeFormerLevels(engine::Prefs& prefs) {
  for (const std::string& guid : mergedGuids) {
    const std::string key = kKeyPrefix + guid;
    // The node's own key is passed over, since merging it would double the level and then delete
    // the key in use.
    if (key == PrefKey() || !prefs.HasKey(key)) continue;
    const int former = prefs.GetInt(key, 0);
    // A level below 1 (never available, or nothing counted) adds nothing.
    if (former > 0) level_.SetValue(SaturatingAdd(std::max(level_.Value(), 0), former));
    // Without the deletion the same levels would be added again at the next load.
    prefs.DeleteKey(key);
    engine::Log::Warning(fmt::format("Stored preference \"{}\" ({}) is now counted in \"{}\", "
                                     "which holds {}",
                                     key, former, PrefKey(), level_.Value()),
                         key);
  }
  // The sum can pass the ceiling even when both parts lay below it, so it is clamped again.
  if (!mergedGuids.empty()) ClampLoadedLevel(prefs);
}

bool ProgressionNode::ChainReaches(const ProgressionNode& node) const {
  std::unordered_set<const ProgressionNode*> seen;
  for (const ProgressionNode* n = this; n != nullptr; n = n->parent.Get()) {
    if (n == &node) return true;
    // Meeting a node twice means the ancestors form a loop that does not include `node`; stopping
    // here keeps the walk finite.
    if (!seen.insert(n).second) return false;
  }
  return false;
}

void ProgressionNode::Initialize() {
  // This only raises: level 4 with an initialLevel of 1 stays 4, so running it again whenever the
  // parent changes keeps the progress made.
  if (level_.Value() < initialLevel) {
    level_.SetValue(initialLevel);
  } else {
    level_.Touch();
  }
}

void ProgressionNode::OnParentLevel(int level) {
  if (level >= parentLevel) Initialize();
}

}  // namespace modules::progression
