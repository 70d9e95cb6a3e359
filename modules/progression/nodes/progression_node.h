#pragma once

#include <limits>
#include <string>
#include <vector>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/utils/scriptable_object_with_guid.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/node_level_info.h"

namespace engine {
class Prefs;
}

namespace modules::progression {

// The game's persisted progress counter: buildings, workers, capacities, speeds, flags and
// plain counters are all node levels. Level -1 means the node never became available; it
// becomes available (and rises to `initialLevel`) once `parent` reaches `parentLevel`.
class ProgressionNode : public core::utils::ScriptableObjectWithGuid {
 public:
  static constexpr const char* kKeyPrefix = "node_";

  ProgressionNode() = default;
  ~ProgressionNode() override;

  // Configuration.
  engine::Handle<ProgressionNode> parent;
  int parentLevel = 1;
  int initialLevel = 0;
  // Entry i is the price of going from level i to i + 1; their count is the maximum level.
  std::vector<NodeLevelInfo> upgrades;
  std::string analyticsName;
  // The highest level a plain counter (a node without upgrades) holds: a stored level
  // above it is damaged. A node with upgrades stops at their count.
  int maxLevel = std::numeric_limits<int>::max();
  // Guids this counter was stored under before it was shared: a level still stored under
  // one is added in once at load, and the old key removed.
  std::vector<std::string> mergedGuids;

  core::mvvm::ObservableData<int>& Level() { return level_; }
  const core::mvvm::ObservableData<int>& Level() const { return level_; }
  // Emitted at the end of the frame of every change made through the node.
  core::mvvm::ObservableCommand<>& Upgraded() { return upgraded_; }

  bool IsUnlocked() const;
  // The price of the next step, or nullptr when there is none.
  const NodeLevelInfo* NextUpgrade() const;
  std::string PrefKey() const { return kKeyPrefix + Guid(); }

  // Only an unlocked node changes; each call reports the new level to analytics, plays the
  // heavy haptic and emits Upgraded at the end of the frame, even when the level stays.
  // None of them checks the maximum: sellers check NextUpgrade first.
  void Upgrade(bool rewarded);
  void SetLevel(int level, bool rewarded);
  void AddLevels(int amount, bool rewarded);

  // Connects the level to its stored preference and follows the parent. Loads the parent
  // first, so the order in which assets are loaded does not matter; runs once.
  void Load(engine::Prefs& prefs);
  bool Loaded() const { return loadState_ == LoadState::kLoaded; }
  void OnLoaded(engine::AssetContext& context) override { Load(context.prefs); }

  // Loading steps: raise to `initialLevel`, or re-publish the level that is already there.
  void Initialize();
  void OnParentLevel(int level);

 private:
  enum class LoadState { kUnloaded, kLoading, kLoaded };
  // A stored level outside -1 .. the number of steps (a counter's maxLevel) is kept aside
  // as damaged and brought inside.
  void ClampLoadedLevel(engine::Prefs& prefs);
  void MergeFormerLevels(engine::Prefs& prefs);

  void Change(int level, bool rewarded);
  void EmitUpgradedAtFrameEnd();
  // Whether following parents from this node comes back to `node`.
  bool ChainReaches(const ProgressionNode& node) const;

  core::mvvm::ObservableData<int> level_{0};
  core::mvvm::ObservableCommand<> upgraded_;
  LoadState loadState_ = LoadState::kUnloaded;
  bool followsParent_ = false;
};

}  // namespace modules::progression
