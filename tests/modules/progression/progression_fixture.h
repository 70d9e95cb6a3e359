/*
 * Runs progression nodes in a bare world without content files, for tests that need a node at a
 * chosen level or want to see the events it raises. ProgressionWorld owns the SDK, the world, the
 * tweens and the nodes, and borrows the preferences. A test makes a node, adjusts its fields if
 * needed and then loads it, after which frames are advanced by hand.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/haptic/service_kel_haptic.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/progression/nodes/progression_node.h"
#include "sdk/sdk.h"

namespace modules::progression::testing {

// Keeps every node upgrade the analytics service hands out.
class NodeEventRecorder : public core::analytics::AAnalyticsProvider {
 public:
  struct Heard {
    std::string name;
    int level;
    bool rewarded;
    bool operator==(const Heard&) const = default;
  };
  // Kept in order of arrival, so a test can compare the whole list at once.
  std::vector<Heard> heard;

  void Send(const core::analytics::AnalyticsEvent& payload) override {
    if (const auto* e = std::get_if<core::analytics::EventNodeUpgraded>(&payload)) {
      heard.push_back({e->Name(), e->Level(), e->Rewarded()});
    }
  }
};

// A world on the virtual clock with tweens, analytics and haptics, over memory prefs that
// outlive it (so a second world is a restart). Nodes are made here and loaded by hand.
class ProgressionWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit ProgressionWorld(engine::MemoryPrefs& prefs) : prefs_(prefs) {
    world_ = std::make_unique<engine::World>(engine::WorldOptions{&prefs_});
    core::dependency_management::KelLocator::Single<sdk::Sdk>(*world_).Attach(
        engine::Handle<sdk::Sdk>(&sdk_));
    tweens_ = std::make_unique<core::ez_tween::EZRunner>(*world_);
    engine::GameObject& services = world_->CreateObject("Services");
    services.AddComponent<core::analytics::ServiceKelAnalytics>();
    services.AddComponent<core::haptic::ServiceKelHaptic>();
    recorder_ = &services.AddComponent<NodeEventRecorder>();
  }
  ~ProgressionWorld() {
    // Nodes go while the world and the tweens still exist, then the tweens built on the world,
    // then the world itself. The SDK is a plain member declared before the world, so it is still
    // there when the world ends.
    nodes_.clear();
    tweens_.reset();
    world_.reset();
  }
  ProgressionWorld(const ProgressionWorld&) = delete;
  ProgressionWorld& operator=(const ProgressionWorld&) = delete;

  // A node with `guid`, not loaded yet.
  ProgressionNode& MakeNode(const std::string& guid, ProgressionNode* parent = nullptr,
                            int parentLevel = 1, int initialLevel = 0) {
    auto node = std::make_unique<ProgressionNode>();
    node->SetGuid(guid);
    node->SetName(guid);
    node->analyticsName = guid;
    // Only the pointer is kept, so the parent must live as long as the child; a parent made by
    // this fixture does.
    if (parent != nullptr) node->parent = engine::Handle<ProgressionNode>(parent);
    node->parentLevel = parentLevel;
    node->initialLevel = initialLevel;
    // The vector holds pointers, so a reference returned earlier stays valid when later calls make
    // the vector grow.
    nodes_.push_back(std::move(node));
    return *nodes_.back();
  }
  // Restores the node from the preferences the world uses, so a node with the same guid in a
  // second world picks up the level stored by the first.
  void Load(ProgressionNode& node) { node.Load(prefs_); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_->Frame(kFrame);
  }

  engine::World& World() { return *world_; }
  engine::MemoryPrefs& Prefs() { return prefs_; }
  const std::vector<NodeEventRecorder::Heard>& Events() const { return recorder_->heard; }
  // The count comes from this fixture's own SDK object, so a second world starts a count of its
  // own.
  std::size_t Vibrations() { return sdk_.Vibration().Calls().Total(); }

 private:
  engine::MemoryPrefs& prefs_;
  sdk::Sdk sdk_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<core::ez_tween::EZRunner> tweens_;
  // Owned by the services object in the world, so Events can be read only while the world exists.
  NodeEventRecorder* recorder_ = nullptr;
  std::vector<std::unique_ptr<ProgressionNode>> nodes_;
};

}  // namespace modules::progression::testing
