/*
 * Checks how ServiceSceneManager takes the game from its start, or from a level change, to a ready
 * venue. SceneManagerBoot creates the splash screen and then the manager, and records the state of
 * the world at the moment Prewarm fires. From there a load pauses, goes through the loader to the
 * venue scene, runs the prewarm at raised time scale and sets Ready, which the tests wait for with
 * RunUntil. The level is kept in prefs under "Current", and level n is build index n + 2, behind
 * the boot and loader scenes.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/level_management/splashscreen/model_splashscreen.h"
#include "tests/modules/level_management/scene_flow_fixture.h"

namespace modules::level_management {
namespace {

using manager::ServiceSceneManager;
using splashscreen::ModelSplashscreen;
using testing::NamedScenes;
using testing::SceneFlowWorld;

// Records what the scene manager does, frame by frame.
struct Watch {
  int prewarms = 0;
  float timeScaleAtPrewarm = 0.0f;
  // The -1 start values can't come from a real prewarm, so a handler that didn't run is told apart
  // from one that ran at time zero.
  double realTimeAtPrewarm = -1.0;
  double gameTimeAtPrewarm = -1.0;
  int loadedAtPrewarm = -1;
};

// Five scenes: boot, loader and three venues.
struct SceneManagerBoot {
  SceneManagerBoot() : scenes({"boot", "loader", "cafe", "eatery", "store"}) {}

  // The splash screen and then the scene manager, as the global services spawn them.
  ServiceSceneManager& Boot(int loaderIndex = 1) {
    // The order matters: the manager looks up the splash screen while it is being created and
    // stops with an error when none is registered.
    auto& splashObject = flow->world->CreateObject("Splash");
    splash = &splashObject.AddComponent<ModelSplashscreen>();
    flow->world->KeepAcrossLoads(splashObject);
    auto& managerObject = flow->world->CreateObject("SceneManager");
    // Keeping the object inactive holds back the manager's creation steps until SetActive(true).
    // By then loaderIndex is set and the Prewarm handler is subscribed; on an active object those
    // steps would run inside AddComponent, before either was in place.
    managerObject.SetActive(false);
    auto& m = managerObject.AddComponent<ServiceSceneManager>();
    m.loaderIndex = loaderIndex;
    // The manager drives the loads itself, so it has to survive the scenes it replaces.
    flow->world->KeepAcrossLoads(managerObject);
    subscription = m.Prewarm.Subscribe([this, &m] {
      ++watch.prewarms;
      watch.timeScaleAtPrewarm = flow->world->Time().timeScale;
      watch.realTimeAtPrewarm = flow->world->Time().realtimeSinceStartup;
      watch.gameTimeAtPrewarm = flow->world->Time().time;
      watch.loadedAtPrewarm = flow->world->LoadedScene();
      (void)m;
    });
    managerObject.SetActive(true);
    return m;
  }

  NamedScenes scenes;
  // The initializer passes scenes by reference, so scenes must be declared above flow. Members are
  // destroyed in reverse order, which ends the subscription before the world and the manager go.
  std::unique_ptr<SceneFlowWorld> flow = std::make_unique<SceneFlowWorld>(scenes);
  ModelSplashscreen* splash = nullptr;
  Watch watch;
  engine::Subscription subscription;
};

class SceneManagerTest : public ::testing::Test, public SceneManagerBoot {};

TEST_F(SceneManagerTest, FirstStartLoadsLevelZeroThroughTheLoaderAndPrewarms) {
  ServiceSceneManager& m = Boot();
  // Connected at once: the key exists before any load.
  EXPECT_EQ(flow->prefs.GetInt("Current", -1), 0);
  EXPECT_TRUE(splash->Visible.Value());
  EXPECT_EQ(splash->Message.Value(), "PLEASE WAIT");
  EXPECT_EQ(flow->world->Settings().targetFrameRate, 60);
  EXPECT_EQ(flow->world->Settings().vSyncCount, 0);
  EXPECT_TRUE(flow->world->Settings().screenNeverSleeps);

  // Nothing loads during the 300 ms pause.
  flow->Frames(17);
  EXPECT_EQ(flow->world->LoadedScene(), -1);

  ASSERT_TRUE(flow->RunUntil([&] { return m.Ready.Value(); }));
  EXPECT_EQ(watch.prewarms, 1);
  EXPECT_EQ(watch.loadedAtPrewarm, 2);  // the venue had loaded before the prewarm
  EXPECT_FLOAT_EQ(watch.timeScaleAtPrewarm, 15.0f);
  EXPECT_EQ(flow->world->LoadedScene(), 2);
  EXPECT_FLOAT_EQ(flow->world->Time().timeScale, 1.0f);
  EXPECT_FALSE(splash->Visible.Value());

  // Two seconds of real time, thirty of game time.
  const double realSpan = flow->world->Time().realtimeSinceStartup - watch.realTimeAtPrewarm;
  const double gameSpan = flow->world->Time().time - watch.gameTimeAtPrewarm;
  // The tolerance is two and a half frames, about 0.042 s of real time. Game time runs 15 times as
  // fast, so its tolerance is 15 times as wide, 0.625 s.
  EXPECT_NEAR(realSpan, 2.0, 2.5 / 60.0);
  EXPECT_NEAR(gameSpan, 30.0, 15.0 * 2.5 / 60.0);
}

TEST_F(SceneManagerTest, ChangeLevelStoresTheIndexBeforeLoadingAndClampsNegatives) {
  ServiceSceneManager& m = Boot();
  ASSERT_TRUE(flow->RunUntil([&] { return m.Ready.Value(); }));

  m.ChangeLevel(2);
  // Read before another frame runs: the new level must be stored and Ready cleared inside
  // ChangeLevel itself, so a run that ends during the load still resumes at the new level.
  EXPECT_EQ(flow->prefs.GetInt("Current", -1), 2);
  EXPECT_FALSE(m.Ready.Value());
  ASSERT_TRUE(flow->RunUntil([&] { return m.Ready.Value(); }));
  EXPECT_EQ(flow->world->LoadedScene(), 4);

  // A negative argument is raised to 0 and that value is stored, so the load ends at build index
  // 2.
  m.ChangeLevel(-3);
  EXPECT_EQ(m.Current.Value(), 0);
  EXPECT_EQ(flow->prefs.GetInt("Current", -1), 0);
  ASSERT_TRUE(flow->RunUntil([&] { return m.Ready.Value(); }));
  EXPECT_EQ(flow->world->LoadedScene(), 2);
}

TEST_F(SceneManagerTest, StoredLevelIsWhereTheNextRunStarts) {
  // The key must be written before Boot, because the manager reads it during its creation. Stored
  // level 1 leads to build index 3.
  flow->prefs.SetInt("Current", 1);
  ServiceSceneManager& m = Boot();
  ASSERT_TRUE(flow->RunUntil([&] { return m.Ready.Value(); }));
  EXPECT_EQ(flow->world->LoadedScene(), 3);
}

TEST_F(SceneManagerTest, NewerLoadRequestSupersedesTheRunningOne) {
  ServiceSceneManager& m = Boot();
  // The changes come at 5 and 15 frames, 83 ms and 250 ms after the start, so the first one falls
  // within the opening 300 ms pause.
  flow->Frames(5);
  m.ChangeLevel(1);  // while the first sequence still waits
  flow->Frames(10);
  m.ChangeLevel(2);
  ASSERT_TRUE(flow->RunUntil([&] { return m.Ready.Value(); }));
  // Five more seconds exceed a whole pause and prewarm. A superseded sequence that was still alive
  // would show up here as a second prewarm, another scene or a changed time scale.
  flow->Frames(300);
  EXPECT_EQ(watch.prewarms, 1);
  EXPECT_EQ(flow->world->LoadedScene(), 4);
  EXPECT_FLOAT_EQ(flow->world->Time().timeScale, 1.0f);
}

TEST(SceneManagerStoredLevel, LevelWithoutASceneFallsBackToLevelZeroWithAWarning) {
  struct Case {
    int stored;
    const char* warning;
  };
  const Case cases[] = {
      {9, "Stored \"Current\" level 9 has no scene (build index 11); loading level 0"},
      // Below the venues: the loader and the boot scene are not venues.
      {-1, "Stored \"Current\" level -1 has no scene (build index 1); loading level 0"},
      {-2, "Stored \"Current\" level -2 has no scene (build index 0); loading level 0"},
      {-3, "Stored \"Current\" level -3 has no scene (build index -1); loading level 0"},
      // Far beyond the venues: the build index must not wrap around.
      {2147483647,
       "Stored \"Current\" level 2147483647 has no scene (build index 2147483649); loading level "
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SceneManagerBoot fixture;
    fixture.flow->prefs.SetInt("Current", c.stored);
    // Capturing starts before Boot, so a warning given during creation is counted too.
    engine::LogCapture log;
    ServiceSceneManager& m = fixture.Boot();
    ASSERT_TRUE(fixture.flow->RunUntil([&] { return m.Ready.Value(); }));
    EXPECT_EQ(fixture.flow->world->LoadedScene(), 2);
    EXPECT_EQ(m.Current.Value(), 0);
    // The fallback is written back as well, so the bad level isn't met again on the next run.
    EXPECT_EQ(fixture.flow->prefs.GetInt("Current", -1), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::kWarning, c.warning), 1);
    EXPECT_FALSE(fixture.splash->Visible.Value());
  }
}

TEST_F(SceneManagerTest, PrewarmReachesComponentsOfTheVenueSceneOnly) {
  struct Listener : engine::Component {
    int heard = 0;
    engine::Subscription subscription;
    void OnEnable() override {
      auto* m = core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get();
      if (m != nullptr) subscription = m->Prewarm.Subscribe([this] { ++heard; });
    }
  };
  // The listeners die with their scenes, before the test can read them, so OnDestroy adds their
  // counts to these variables. They are static because a local class can't use the automatic
  // variables of its function.
  static int venueHeard = 0;
  static int loaderHeard = 0;
  // Statics keep their values when the test is repeated in the same process, so they are reset
  // here.
  venueHeard = 0;
  loaderHeard = 0;
  struct VenueListener : Listener {
    void OnDestroy() override { venueHeard += heard; }
  };
  struct LoaderListener : Listener {
    void OnDestroy() override { loaderHeard += heard; }
  };
  scenes.Decorate(1, [](engine::GameObject& root) { root.AddComponent<LoaderListener>(); });
  scenes.Decorate(2, [](engine::GameObject& root) { root.AddComponent<VenueListener>(); });
  ServiceSceneManager& m = Boot();
  ASSERT_TRUE(flow->RunUntil([&] { return m.Ready.Value(); }));
  // Leaving the venue destroys its listener, which is what delivers venueHeard. The loader's
  // listener went earlier, when the venue replaced the loader, and so before Prewarm fired.
  flow->world->LoadScene(0);
  flow->Frames(1);
  EXPECT_EQ(venueHeard, 1);
  EXPECT_EQ(loaderHeard, 0);
}

TEST(SceneManagerWithoutSplash, CreationStopsWithTheLocatorError) {
  testing::NamedScenes scenes({"boot", "loader", "cafe"});
  SceneFlowWorld flow(scenes);
  engine::LogCapture log;
  auto& object = flow.world->CreateObject("SceneManager");
  // The object is active, so creation runs inside this call and fails here for want of a splash
  // screen.
  auto& m = object.AddComponent<ServiceSceneManager>();
  m.loaderIndex = 1;
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError, ""), 1);
  bool mentionsSplash = false;
  for (const auto& record : log.Records()) {
    mentionsSplash |=
        record.message.find("Service ModelSplashscreen not registered") != std::string::npos;
  }
  EXPECT_TRUE(mentionsSplash);
  // 200 frames are 3.3 s, far more than the 300 ms pause after which a working manager would start
  // loading.
  flow.Frames(200);
  EXPECT_EQ(flow.world->LoadedScene(), -1);  // the rest of the creation did not run
}

TEST(SceneManagerWithDeadSplash, DestroyedSplashIsSkippedSilently) {
  testing::NamedScenes scenes({"boot", "loader", "cafe"});
  SceneFlowWorld flow(scenes);
  auto& splashObject = flow.world->CreateObject("Splash");
  engine::Handle<ModelSplashscreen> dead(splashObject.AddComponent<ModelSplashscreen>());
  flow.world->DestroyImmediate(splashObject);
  // As if it had died without detaching: the slot still names it.
  core::dependency_management::KelLocator::Single<ModelSplashscreen>().Attach(dead);

  engine::LogCapture log;
  auto& object = flow.world->CreateObject("SceneManager");
  object.SetActive(false);
  auto& m = object.AddComponent<ServiceSceneManager>();
  m.loaderIndex = 1;
  flow.world->KeepAcrossLoads(object);
  object.SetActive(true);
  ASSERT_TRUE(flow.RunUntil([&] { return m.Ready.Value(); }));
  EXPECT_TRUE(log.Records().empty());
}

}  // namespace
}  // namespace modules::level_management
