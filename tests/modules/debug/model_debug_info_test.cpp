/*
 * Checks two models in a scene-flow world: one measures the frame rate on unscaled time and is
 * found through the locator, the other publishes its visibility flag under a name and starts
 * hidden.
 */
#include <gtest/gtest.h>

#include "modules/debug/model_debug_info.h"
#include "modules/window/model_window.h"
#include "tests/modules/level_management/scene_flow_fixture.h"

namespace modules {
namespace {

TEST(ModelDebugInfo, MeasuresFramesOnRealTimeWhateverTheTimeScale) {
  testing::NamedScenes scenes({"venue"});
  testing::SceneFlowWorld flow(scenes);
  auto& object = flow.world->CreateObject("DebugInfo");
  auto& info = object.AddComponent<debug::ModelDebugInfo>();
  // At 60 frames a second a frame of scaled time would last 15/60 = 0.25 s and the rate would read
  // 4, so a result near 60 shows that real time is used.
  flow.world->SetTimeScale(15.0f);
  flow.Frames(70);  // past one refresh of 0.5 s at 60 frames a second
  EXPECT_NEAR(info.FramesPerSecond.Value(), 60.0f, 1.0f);
  EXPECT_FLOAT_EQ(info.TimeScale.Value(), 15.0f);
  EXPECT_EQ(info.Objects.Value(), 1);
  EXPECT_EQ(core::dependency_management::KelLocator::Resolve<debug::ModelDebugInfo>(true).Get(),
            &info);
}

TEST(ModelWindow, PublishesVisibleHiddenAtFirst) {
  testing::NamedScenes scenes({"venue"});
  testing::SceneFlowWorld flow(scenes);
  auto& window = flow.world->CreateObject("Window").AddComponent<window::ModelWindow>();
  ASSERT_EQ(window.GetData<bool>("Visible"), &window.Visible);
  EXPECT_FALSE(window.Visible.Value());
}

}  // namespace
}  // namespace modules
