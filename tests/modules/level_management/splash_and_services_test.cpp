/*
 * Covers the splash screen model and the loader that spawns the global services. The splash tests
 * run its progress bar on the virtual clock and look it up through the locator. The services test
 * replaces the real templates with probes that add their name to a shared list on creation, then
 * activates two loaders in one world to show that the services are spawned once, in a fixed order,
 * and stay through a scene load.
 */
#include <gtest/gtest.h>

#include "core/ez_tween/ez_curve.h"
#include "modules/level_management/bootstrapper/global_services.h"
#include "modules/level_management/bootstrapper/global_services_loader.h"
#include "modules/level_management/splashscreen/model_splashscreen.h"
#include "tests/modules/level_management/scene_flow_fixture.h"

namespace modules::level_management {
namespace {

using bootstrapper::GlobalServices;
using bootstrapper::GlobalServicesLoader;
using splashscreen::ModelSplashscreen;
using testing::NamedScenes;
using testing::SceneFlowWorld;

TEST(ModelSplashscreen, ProgressRunsOnTheQuadOutCurveOverFiveSecondsOfRealTime) {
  NamedScenes scenes({"boot"});
  SceneFlowWorld flow(scenes);
  auto& object = flow.world->CreateObject("Splash");
  auto& splash = object.AddComponent<ModelSplashscreen>();
  // If the bar followed game time, a scale of 15 would finish its five seconds in a third of a
  // second, and the check at 2.5 s would read 1.
  flow.world->SetTimeScale(15.0f);  // tweens run on real time
  splash.Show("PLEASE WAIT");
  flow.Frames(150);  // 2.5 s
  // Halfway through, the curve gives 1 - (1 - 0.5)² = 0.75. The literal on the next line also pins
  // the curve itself, which comparing with QuadOut alone would not.
  EXPECT_NEAR(splash.Progress.Value(), core::ez_tween::EZCurve::QuadOut(0.5f), 0.02f);
  EXPECT_NEAR(splash.Progress.Value(), 0.75f, 0.02f);

  // Showing again while visible changes only the message; the bar keeps running.
  splash.Show("ALMOST");
  EXPECT_EQ(splash.Message.Value(), "ALMOST");
  // A bar started again by the second Show would be back near 0 here.
  EXPECT_GT(splash.Progress.Value(), 0.7f);
  splash.Hide();
  EXPECT_FALSE(splash.Visible.Value());
  // With the 150 frames above this makes 310, just past the 300 frames that five seconds take.
  flow.Frames(160);
  EXPECT_FLOAT_EQ(splash.Progress.Value(), 1.0f);  // a hidden bar still finishes
}

TEST(ModelSplashscreen, RegistersWhileItLives) {
  NamedScenes scenes({"boot"});
  SceneFlowWorld flow(scenes);
  auto& object = flow.world->CreateObject("Splash");
  auto& splash = object.AddComponent<ModelSplashscreen>();
  using core::dependency_management::KelLocator;
  EXPECT_EQ(KelLocator::Resolve<ModelSplashscreen>(true).Get(), &splash);
  flow.world->Destroy(object);
  // The object is given a frame to go away before the locator is asked again.
  flow.Frames(1);
  EXPECT_FALSE(KelLocator::Resolve<ModelSplashscreen>(true).Assigned());
}

// Counts which service templates were spawned, in order.
std::vector<std::string>& SpawnOrder() {
  // The list lives as long as the process and is shared by the test's two parameter runs, so each
  // run has to clear it first.
  static std::vector<std::string> order;
  return order;
}
struct SpawnProbe : engine::Component {
  void OnCreate() override { SpawnOrder().push_back(Owner().Name()); }
};

engine::FunctionTemplate ProbeTemplate(const std::string& name) {
  // The name is captured by value because the template calls the lambda after ProbeTemplate has
  // returned.
  return engine::FunctionTemplate(name, [name](engine::World& world) {
    auto root = std::make_unique<engine::GameObject>(world, name);
    root->AddComponent<SpawnProbe>();
    return root;
  });
}

class GlobalServicesTest : public ::testing::TestWithParam<bool> {};

TEST_P(GlobalServicesTest, SpawnsDebugThenGlobalThenCoreOncePerProcess) {
  const bool devBuild = GetParam();
  SpawnOrder().clear();
  NamedScenes scenes({"boot", "next"});
  SceneFlowWorld flow(scenes, devBuild);
  // The services hold handles to these templates, so the templates stay in scope until the test
  // ends.
  auto debugTemplate = ProbeTemplate("Cheats");
  auto splashTemplate = ProbeTemplate("Splash");
  auto managerTemplate = ProbeTemplate("Manager");
  auto coreTemplate = ProbeTemplate("Core");
  GlobalServices services;
  services.debug = {engine::Handle<engine::Template>(debugTemplate)};
  services.global = {engine::Handle<engine::Template>(splashTemplate),
                     engine::Handle<engine::Template>(managerTemplate)};
  services.core = engine::Handle<engine::Template>(coreTemplate);

  // The second loader finds the services already spawned and must add nothing; otherwise the names
  // would appear twice in the list.
  for (int loader = 0; loader < 2; ++loader) {
    auto& object = flow.world->CreateObject("Bootstrap");
    object.SetActive(false);
    // The services are assigned while the object is inactive, since the loader's creation steps
    // run on activation and need them.
    object.AddComponent<GlobalServicesLoader>().services = engine::Handle<GlobalServices>(services);
    object.SetActive(true);
  }

  // The instances were named while spawned, after their creation steps ran.
  const std::vector<std::string> expected =
      devBuild ? std::vector<std::string>{"Cheats", "Splash", "Manager", "Core"}
               : std::vector<std::string>{"Splash", "Manager", "Core"};
  EXPECT_EQ(SpawnOrder(), expected);
  ASSERT_TRUE(services.Core().Alive());
  EXPECT_EQ(services.Core()->Name(), "~ Core ~");
  EXPECT_NE(flow.world->Find("~ Splash ~"), nullptr);

  flow.world->LoadScene(1);
  flow.Frames(1);
  EXPECT_NE(flow.world->Find("~ Manager ~"), nullptr);  // kept across loads
  // The loader's own object wasn't kept across loads, so it goes while the services it spawned
  // remain.
  EXPECT_EQ(flow.world->Find("Bootstrap"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Builds, GlobalServicesTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Development" : "Release"; });

}  // namespace
}  // namespace modules::level_management
