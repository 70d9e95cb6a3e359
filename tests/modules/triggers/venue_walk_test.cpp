#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/presentation/camera_types.h"
#include "modules/camera/camera_state.h"
#include "modules/camera/camera_types.h"
#include "modules/camera/service_camera.h"
#include "modules/triggers/triggers_types.h"
#include "tests/modules/triggers/trigger_fixture.h"

namespace modules::triggers::testing {
namespace {

// The actor of the scene: the fixture's actor view model, under its own content name.
class ModelWalker : public ModelActor {};

// A scene with a pad, a desk that flags the walker, a zoom area and the camera, loaded from
// content; the walker crosses it from left to right at 2 units a second.
class VenueWalkTest : public ::testing::Test {
 protected:
  VenueWalkTest() {
    engine::RegisterEngineTypes(registry);
    if (registry.FindComponent("Camera") == nullptr) engine::RegisterCameraTypes(registry);
    core::RegisterCoreTypes(registry);
    RegisterTypes(registry);
    camera::RegisterTypes(registry);
    registry.Component<ModelPad>("ModelPad");
    registry.Component<ModelWalker>("ModelWalker");
    library = std::make_unique<engine::ContentLibrary>(
        registry, std::filesystem::path(BISTRO_TEST_FIXTURES) / "triggers");
  }

  engine::LogCapture log;
  engine::TypeRegistry registry;
  std::unique_ptr<engine::ContentLibrary> library;
  engine::World world;
};

TEST_F(VenueWalkTest, WalkAcrossTheVenue) {
  ASSERT_TRUE(library->Ok()) << library->Errors().front().ToString();
  world.SetScenes(&library->Scenes());
  world.LoadScene(0);
  world.Frame(1.0f / 60.0f);

  engine::GameObject& player = *world.Find("Player");
  auto& pad = *world.Find("Pad")->GetComponent<ModelPad>();
  auto& walker = *player.GetComponent<ModelWalker>();
  auto& view = *world.Find("Player/View")->GetComponent<camera::CameraState>();
  auto& service = *world.Find("Camera")->GetComponent<camera::ServiceCamera>();
  view.Warp();

  std::vector<TriggerState> heard;
  const engine::Subscription listening = pad.ChannelTrigger.Subscribe(
      [&](const SignalTrigger& signal) { heard.push_back(signal.State); });
  std::vector<bool> working;
  const engine::Subscription flag =
      walker.IsWorking.Subscribe([&](const bool& value) { working.push_back(value); });
  float minZoom = 1.0f;

  // 12 units at 2 units a second, from x = -6 to x = 6, then stand still in the close-up.
  for (int frame = 1; frame <= 480; ++frame) {
    const float x = std::min(-6.0f + 2.0f * static_cast<float>(frame) / 60.0f, 6.0f);
    player.Tf().SetPosition({x, 0.0f, 0.0f});
    world.Frame(1.0f / 60.0f);
    minZoom = std::min(minZoom, view.Zoom);
  }

  // The pad spans x in [-1, 1]: entered once, stayed in on every frame between, left once.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), TriggerState::Enter);
  EXPECT_EQ(heard.back(), TriggerState::Exit);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), TriggerState::Stay),
            static_cast<long>(heard.size()) - 2);
  EXPECT_NEAR(static_cast<double>(heard.size()), 61.0, 1.0);  // 2 units at 2 per second

  EXPECT_EQ(working, (std::vector<bool>{false, true, false}));

  // Standing in the close-up for two seconds, the camera comes in to half its distance.
  EXPECT_NEAR(view.Zoom, 0.5f, 1e-3f);
  const engine::Vec3 framed = view.Tf().Position() - view.Tf().Forward() * view.Distance();
  EXPECT_NEAR(glm::distance(service.Tf().Position(), framed), 0.0f, 0.05f);
  EXPECT_NEAR(
      std::abs(glm::dot(world.Find("Player/Bubble")->Tf().Rotation(), service.Tf().Rotation())),
      1.0f, 1e-4f);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kWarning).empty());
}

}  // namespace
}  // namespace modules::triggers::testing
