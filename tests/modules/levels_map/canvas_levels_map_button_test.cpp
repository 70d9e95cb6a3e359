#include <gtest/gtest.h>

#include "modules/levels_map/ui/canvas_levels_map_button.h"
#include "modules/progression/nodes/progression_node.h"
#include "tests/modules/levels_map/map_world.h"

namespace modules::levels_map::ui {
namespace {

// The button's object is shown from its level on, and only while its node is unlocked.
TEST(CanvasLevelsMapButtonTest, ShowsFromItsLevelOnWhileItsNodeIsUnlocked) {
  progression::ProgressionNode parent;
  progression::ProgressionNode node;
  node.parent = engine::Handle<progression::ProgressionNode>(&parent);
  node.parentLevel = 1;
  node.maxLevel = 5;
  parent.Level().SetValue(1);
  node.Level().SetValue(1);
  testing::MapWorld world({{1}}, 0);
  engine::GameObject& face = world.World().CreateObject("MapButton");
  auto& gate = face.AddComponent<CanvasLevelsMapButton>();
  gate._node = engine::Handle<progression::ProgressionNode>(&node);
  gate._requiredLevel = 2;
  world.Frames(1);
  ASSERT_EQ(gate.NodeLevel(), &node.Level());

  struct Step {
    int parentLevel;
    int level;
    bool shown;
  };
  const Step steps[] = {
      {1, 1, false},                 // below its level
      {1, 2, true},                  // from its level on
      {1, 4, true},  {0, 3, false},  // its node locked again
      {1, 1, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "parent " << s.parentLevel << " level " << s.level);
    parent.Level().SetValue(s.parentLevel);
    node.Level().SetValue(s.level);
    EXPECT_EQ(face.ActiveSelf(), s.shown);
  }
}

}  // namespace
}  // namespace modules::levels_map::ui
