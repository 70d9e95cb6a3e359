/*
 * Two scene components are run here in a simulated world: one shows a bubble while the player
 * stands in its area, the other raises a progression node when a watched count reaches its
 * condition. The second group pushes values into a small view model and reads the outcome from the
 * target node, the stored level, the recorded events and the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/log/log.h"
#include "modules/progression/bind_node_upgrader.h"
#include "modules/progression/model_locked_trigger.h"
#include "tests/modules/progression/pad_fixture.h"

namespace modules::progression {
namespace {

using testing::PadAssets;
using testing::PadWorld;

TEST(ModelLockedTrigger, ShowsTheBubbleWhileThePlayerStandsInItsArea) {
  PadAssets assets;
  PadWorld w(assets);
  auto& bubble = w.AddPad<ModelLockedTrigger>("Locked", 0.0f);
  ASSERT_NE(bubble.GetData<int>("NodeLevel"), nullptr);
  // Addresses are compared, not values: the property must be the node's own level observable, so a
  // view bound to it hears the node change without a copy to keep in step.
  EXPECT_EQ(bubble.GetData<int>("NodeLevel"), &assets.kitchen->Level());
  w.Frames(1);
  EXPECT_FALSE(bubble.BubbleVisible.Value());
  w.MoveTo(0.0f);
  w.Frames(1);
  EXPECT_TRUE(bubble.BubbleVisible.Value());
  w.Seconds(1.0);
  EXPECT_TRUE(bubble.BubbleVisible.Value()) << "staying keeps it shown";
  w.MoveTo(PadWorld::kAway);
  w.Frames(1);
  EXPECT_FALSE(bubble.BubbleVisible.Value());
}

// A view model with one count for the upgrader to watch.
class ModelCounter : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<int> Count{0};

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Count", &ModelCounter::Count);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

class BindNodeUpgraderTest : public ::testing::Test {
 protected:
  // Fills in the upgrader while its object is inactive, so activation finds the property name,
  // condition and target already set. It also sets `counter`, which is null until then, so each
  // test calls it before touching the count.
  BindNodeUpgrader& MakeUpgrader(ProgressionNode& target) {
    engine::GameObject& object = w.world->CreateObject("Counter");
    object.SetActive(false);
    counter = &object.AddComponent<ModelCounter>();
    auto& upgrader = object.AddComponent<BindNodeUpgrader>();
    upgrader.property = "Count";
    upgrader.conditionLevel = 2;
    upgrader.targetNode = engine::Handle<ProgressionNode>(&target);
    upgrader.targetLevel = 3;
    object.SetActive(true);
    return upgrader;
  }

  // The world is built from the assets, so they are declared first and destroyed last.
  PadAssets assets;
  PadWorld w{assets};
  ModelCounter* counter = nullptr;
};

TEST_F(BindNodeUpgraderTest, RaisesTheTargetStepByStepOnceTheCountReachesTheCondition) {
  MakeUpgrader(*assets.kitchen);
  counter->Count.SetValue(1);
  EXPECT_EQ(w.Level(), 0);
  counter->Count.SetValue(2);
  EXPECT_EQ(w.Level(), 3);
  EXPECT_EQ(w.StoredLevel(), 3);
  EXPECT_EQ(w.recorder->raises.size(), 3u) << "one Upgrade per level";
  counter->Count.SetValue(5);
  EXPECT_EQ(w.Level(), 3) << "a target already reached is left alone";
}

TEST_F(BindNodeUpgraderTest, StopsWhenTheTargetCannotRise) {
  // The target sits at -1 because its parent has not reached level 1. A loop that upgraded until
  // level 3 would never end here, so the upgrader has to give up when a step changes nothing, with
  // a single warning.
  engine::LogCapture log;
  auto parent = assets.MakeNode("hall-guid", "Hall");
  auto locked = assets.MakeNode("oven-guid", "Oven");
  locked->parent = engine::Handle<ProgressionNode>(parent.get());
  locked->parentLevel = 1;
  locked->Load(assets.prefs);
  ASSERT_FALSE(locked->IsUnlocked());
  MakeUpgrader(*locked);
  counter->Count.SetValue(4);
  EXPECT_EQ(locked->Level().Value(), -1);
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kWarning, "BindNodeUpgrader: Oven"), 1);
  // The world is a fixture member and outlives the two local nodes, so it is closed while the
  // upgrader's target still exists.
  w.Close();
}

}  // namespace
}  // namespace modules::progression
