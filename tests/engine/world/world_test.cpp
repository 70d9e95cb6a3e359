/*
 * Drives a World through instantiation, delayed destruction, scene loads, path lookup,
 * end-of-frame hooks and reparenting, and checks both the resulting tree and the order of the
 * component steps. Probes write lines such as "root.Create" into a journal, and Take(j) hands
 * these over and empties it, so an expectation covers what happened since the previous Take.
 * Scenes come from an in-memory build list with one entry that throws. Objects that may die during
 * a test are followed through handles, which can be asked whether their object is still alive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/world/world.h"
#include "tests/engine/objects/probe.h"

namespace {

using engine::FunctionTemplate;
using engine::GameObject;
using engine::Handle;
using engine::LogCapture;
using engine::LogLevel;
using engine::Quat;
using engine::Vec3;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using engine_test::Take;

// A build list of named scenes; each scene is one root "<name>" with a probe and a child.
class TestScenes final : public engine::SceneSource {
 public:
  // The journal is held by reference and is passed on to the probes, so it must outlive both this
  // source and the objects built from it.
  TestScenes(Journal& journal, std::vector<std::string> names)
      : journal_(journal), names_(std::move(names)) {}
  int SceneCount() const override { return static_cast<int>(names_.size()); }
  std::string SceneName(int buildIndex) const override {
    // The index is not checked here: it must lie between 0 and SceneCount() - 1. The world has to
    // turn away others, such as -1, before asking for a scene.
    return names_[static_cast<std::size_t>(buildIndex)];
  }
  std::vector<std::unique_ptr<GameObject>> BuildScene(int buildIndex, World& world) const override {
    const std::string& name = names_[static_cast<std::size_t>(buildIndex)];
    // Thrown before any object is made, so a failed build leaves nothing half-made behind.
    if (name == "broken") throw std::runtime_error("bad file");
    auto root = std::make_unique<GameObject>(world, name);
    // The root is still loose here, so its creation steps wait until the world takes it over.
    // "Inner" gets no probe, which keeps the journal to one set of lines per scene.
    root->AddComponent<Probe>(journal_, name);
    root->AdoptChild(std::make_unique<GameObject>(world, "Inner"));
    std::vector<std::unique_ptr<GameObject>> out;
    out.push_back(std::move(root));
    return out;
  }

 private:
  Journal& journal_;
  std::vector<std::string> names_;
};

class WorldTest : public ::testing::Test {
 protected:
  // The default step of 0.25 is exact in binary, so four frames add up to exactly 1 second and the
  // frame counts below don't hang on rounding.
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }

  Journal j;  // declared first: the world's teardown still writes to it
  // Build indices follow this order: 0 is menu, 1 is cafe and 2 is the one that throws. Declared
  // before world, which is given a pointer to it.
  TestScenes scenes{j, {"menu", "cafe", "broken"}};
  World world{engine::WorldOptions{.scenes = &scenes}};
  LogCapture capture;
};

TEST_F(WorldTest, InstantiateRunsCreationStepsInsideTheCallParentFirst) {
  // Builds a loose root with its child already attached. The creation steps of both run once
  // Instantiate places the tree, not while it is being put together.
  const FunctionTemplate tpl("Pair", [this](World& w) {
    auto root = std::make_unique<GameObject>(w, "Root");
    root->AddComponent<Probe>(j, "root");
    auto child = std::make_unique<GameObject>(w, "Child");
    child->AddComponent<Probe>(j, "child");
    root->AdoptChild(std::move(child));
    return root;
  });
  GameObject& a = world.Instantiate(tpl);
  EXPECT_EQ(Take(j), (Journal{"root.Create", "root.Enable", "child.Create", "child.Enable"}));
  GameObject& b = world.Instantiate(tpl);
  EXPECT_NE(&a, &b);
  // Two copies of a root and a child make 4 objects, each with one probe.
  EXPECT_EQ(world.ObjectCount(), 4u);
  EXPECT_EQ(world.LiveComponentCount(), 4u);
  EXPECT_EQ(a.FindByPath("Child")->Parent(), &a);
}

TEST_F(WorldTest, InstantiateAtAPoseUnderAParentIsPlacedBeforeItsCreationSteps) {
  GameObject& parent = world.CreateObject("Parent");
  parent.Tf().SetLocalPosition(Vec3(10.0f, 0.0f, 0.0f));
  Vec3 seenAtCreate(0.0f);
  const FunctionTemplate tpl("Thing", [&](World& w) {
    auto go = std::make_unique<GameObject>(w, "Thing");
    // Setting the callback after AddComponent is early enough, because Create doesn't run until
    // the object is placed in the world.
    go->AddComponent<Probe>(j, "t").onCreate = [&seenAtCreate](Probe& self) {
      seenAtCreate = self.OwnerTf().Position();
    };
    return go;
  });
  const Vec3 target(1.0f, 2.0f, 3.0f);
  GameObject& thing = world.Instantiate(tpl, target, engine::QuatIdentity(), &parent);
  EXPECT_EQ(thing.Parent(), &parent);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(thing.Tf().Position()[axis], target[axis], 1e-5f);
    // The pose must already be set when Create runs, so a component can read its own position
    // there.
    EXPECT_NEAR(seenAtCreate[axis], target[axis], 1e-5f);
  }
  // The pose passed in is in world space: under a parent at x = 10, a world x of 1 becomes 1 - 10
  // = -9 locally.
  EXPECT_NEAR(thing.Tf().LocalPosition().x, -9.0f, 1e-5f);
}

TEST_F(WorldTest, TemplateThatBuildsNothingIsAClearErrorAndChangesNothing) {
  const FunctionTemplate empty("Empty", [](World&) { return std::unique_ptr<GameObject>(); });
  try {
    world.Instantiate(empty);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Template Empty built nothing");
  }
  EXPECT_EQ(world.ObjectCount(), 0u);
}

// Delayed destruction counts scaled time: 1 s at 0.25 s frames takes 4 frames at scale 1,
// 2 at scale 2, 8 at scale 0.5 and never happens at scale 0.
struct DelayCase {
  float timeScale;
  int framesUntilGone;  // -1: never
};

// Joins the shared fixture with a parameter, so each time scale runs against a fresh world.
class DelayedDestroy : public WorldTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroy, HappensOnScaledTime) {
  world.SetTimeScale(GetParam().timeScale);
  const Handle<GameObject> h(world.CreateObject("Doomed"));
  world.Destroy(*h, 1.0);
  const int last = GetParam().framesUntilGone;
  if (last < 0) {
    // 40 frames are 10 real seconds, ten times the delay, yet at scale 0 no scaled time passes.
    Frames(40);
    EXPECT_TRUE(h.Alive());
    return;
  }
  // Stops one frame short to catch an early destruction. When the object should go in the first
  // frame, this runs no frames and checks that Destroy itself left it alive.
  Frames(last - 1);
  EXPECT_TRUE(h.Alive()) << "gone too early";
  Frames(1);
  EXPECT_FALSE(h.Alive());
  EXPECT_EQ(world.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayedDestroy,
                         ::testing::Values(DelayCase{1.0f, 4}, DelayCase{2.0f, 2},
                                           DelayCase{0.5f, 8}, DelayCase{15.0f, 1},
                                           DelayCase{0.0f, -1}));

TEST_F(WorldTest, DelayedDestroyOfAnObjectDestroyedMeanwhileIsHarmless) {
  const Handle<GameObject> h(world.CreateObject("Doomed"));
  world.Destroy(*h, 0.5);
  world.DestroyImmediate(*h);
  // The delay of 0.5 runs out after two frames; four go well past the point where the pending
  // request meets an object that is already gone.
  Frames(4);
  EXPECT_FALSE(h.Alive());
  EXPECT_TRUE(capture.AtLevel(LogLevel::kError).empty());
}

TEST_F(WorldTest, LoadSceneIsDoneAtTheEndOfTheFrameAndReplacesTheOldScene) {
  // The load is only requested here. The returned operation is kept so that its flags can be read
  // again after the frame that carries it out.
  auto first = world.LoadScene(0);
  EXPECT_FALSE(first->done);
  EXPECT_EQ(world.Find("menu"), nullptr);
  Frames(1);
  EXPECT_TRUE(first->done);
  EXPECT_FALSE(first->failed);
  EXPECT_EQ(world.LoadedScene(), 0);
  ASSERT_NE(world.Find("menu/Inner"), nullptr);
  // The scene arrives after this frame's updates, so its probe has been created and enabled but
  // hasn't started or updated yet.
  EXPECT_EQ(Take(j), (Journal{"menu.Create", "menu.Enable"}));

  const Handle<GameObject> menu(world.Find("menu"));
  GameObject& keeper = world.CreateObject("Keeper");
  world.CreateObject("Kid", &keeper);
  // Keeping an object keeps its children too: Kid is never marked but must survive along with
  // Keeper, while Litter goes.
  world.KeepAcrossLoads(keeper);
  world.CreateObject("Litter");

  auto second = world.LoadScene(1);
  Frames(1);
  EXPECT_TRUE(second->done);
  EXPECT_FALSE(second->failed);
  EXPECT_EQ(world.LoadedScene(), 1);
  EXPECT_FALSE(menu.Alive());
  EXPECT_EQ(world.Find("Litter"), nullptr);
  EXPECT_NE(world.Find("Keeper/Kid"), nullptr);
  EXPECT_NE(world.Find("cafe"), nullptr);
  // The old scene still gets its full frame, then is torn down completely before the first object
  // of the new one is created.
  EXPECT_EQ(Take(j), (Journal{"menu.Start", "menu.Update", "menu.LateUpdate", "menu.Disable",
                              "menu.Destroy", "cafe.Create", "cafe.Enable"}));
  EXPECT_EQ(world.ObjectCount(), 4u);  // Keeper, Kid, cafe, Inner

  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"cafe.Start", "cafe.Update", "cafe.LateUpdate"}));
}

TEST_F(WorldTest, ObjectsCreatedUnderAKeptObjectSurviveLoadsToo) {
  GameObject& keeper = world.CreateObject("Keeper");
  world.KeepAcrossLoads(keeper);
  world.CreateObject("Later", &keeper);
  (void)world.LoadScene(1);
  Frames(1);
  EXPECT_NE(world.Find("Keeper/Later"), nullptr);
}

// A load that cannot happen fails, logs why, and leaves the loaded scene as it was.
struct BadLoadCase {
  const char* name;
  int buildIndex;
  bool withSource;
  const char* error;
};

class BadSceneLoad : public WorldTest, public ::testing::WithParamInterface<BadLoadCase> {};

TEST_P(BadSceneLoad, FailsAndKeepsTheCurrentScene) {
  (void)world.LoadScene(0);
  Frames(1);
  // The build list is taken away after scene 0 has loaded, so there is a loaded scene that the
  // failing load could wrongly drop.
  if (!GetParam().withSource) world.SetScenes(nullptr);
  auto op = world.LoadScene(GetParam().buildIndex);
  Frames(1);
  EXPECT_TRUE(op->done);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(world.LoadedScene(), 0);
  EXPECT_NE(world.Find("menu"), nullptr);
  // Exactly one error is expected, so a failure logged twice would be caught as well.
  EXPECT_EQ(capture.Count(LogLevel::kError, GetParam().error), 1);
}

// Index 3 is the first one past the three names. The last argument names each case after its name
// field, which must therefore hold only characters that googletest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneLoad,
    ::testing::Values(BadLoadCase{"PastTheEnd", 3, true, "Scene with build index 3 does not exist"},
                      BadLoadCase{"Negative", -1, true, "Scene with build index -1 does not exist"},
                      BadLoadCase{"NoBuildList", 1, false,
                                  "Scene with build index 1 does not exist"},
                      BadLoadCase{"BuildFails", 2, true, "Scene 2 failed to load: bad file"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorldTest, FindFollowsPathsOfNames) {
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B", &a);
  GameObject& c = world.CreateObject("C", &b);
  GameObject& other = world.CreateObject("A");  // a second root of the same name
  GameObject& d = world.CreateObject("D", &other);
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // "A/D" lies under the second root called A, so the search must go on to other roots of that
  // name when the first has no match. "B" finds nothing because a path starts at a root.
  for (const Case& k :
       {Case{"A", &a}, Case{"A/B", &b}, Case{"A/B/C", &c}, Case{"A/D", &d}, Case{"B", nullptr},
        Case{"A/C", nullptr}, Case{"A/B/C/X", nullptr}, Case{"", nullptr}}) {
    EXPECT_EQ(world.Find(k.path), k.expected) << k.path;
  }
  world.DestroyImmediate(b);
  EXPECT_EQ(world.Find("A/B/C"), nullptr);
}

TEST_F(WorldTest, CountsStayTrueThroughChurn) {
  // Handles rather than references, since many of these objects are destroyed below.
  std::vector<Handle<GameObject>> made;
  for (int i = 0; i < 12; ++i) {
    GameObject& root = world.CreateObject("R" + std::to_string(i));
    root.AddComponent<Probe>(j, "r");
    world.CreateObject("Kid", &root).AddComponent<Probe>(j, "k");
    made.emplace_back(root);
  }
  EXPECT_EQ(world.ObjectCount(), 24u);
  EXPECT_EQ(world.LiveComponentCount(), 24u);

  // These are deferred, so their 8 objects leave during the frame below, while the immediate calls
  // take effect on the spot.
  for (int i = 0; i < 4; ++i) world.Destroy(*made[static_cast<std::size_t>(i)]);  // -8
  world.DestroyImmediate(*made[4]);                                               // -2
  made[5]->SetActive(false);                            // objects stay, probes sleep
  made[6]->FindChild("Kid")->SetParent(made[7].Get());  // moved, not counted twice
  // Removes one probe but leaves its object, so it lowers the component count alone.
  world.DestroyImmediate(*made[8]->GetComponent<Probe>());
  Frames(1);
  // 24 objects less the 8 deferred and 2 immediate ones. Moving and deactivating objects changes
  // nothing here.
  EXPECT_EQ(world.ObjectCount(), 14u);
  // 10 probes went with their objects, 2 sleep under the inactive root and 1 was destroyed by
  // itself, which leaves 11.
  EXPECT_EQ(world.LiveComponentCount(), 24u - 10u - 2u - 1u);

  world.DestroyImmediate(*made[7]);  // takes the moved kid along
  Frames(1);
  // R7, its own kid and the one moved from R6 are gone: 14 - 3 = 11.
  EXPECT_EQ(world.ObjectCount(), 11u);
  // Of 12 roots, four were destroyed deferred, then R4 and R7 immediately, which leaves 6.
  EXPECT_EQ(world.Roots().size(), 6u);
}

TEST_F(WorldTest, EndOfFrameHooksRunAfterTheAfterUpdatesInRegistrationOrder) {
  world.CreateObject("A").AddComponent<Probe>(j, "a");
  std::vector<engine::Subscription> subs;
  subs.push_back(world.AddEndOfFrameHook([this] { j.push_back("hook1"); }));
  subs.push_back(world.AddEndOfFrameHook([this] { j.push_back("hook2"); }));
  // Discards the Create and Enable lines, so the next check sees the frame alone.
  Take(j);
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"a.Start", "a.Update", "a.LateUpdate", "hook1", "hook2"}));
  subs[0].Reset();
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"a.Update", "a.LateUpdate", "hook2"}));
}

TEST_F(WorldTest, HookThatCancelsItselfDoesNotSkipTheNextOne) {
  // Declared before the hook is added, because the callback captures it by reference and resets it
  // from inside its own call.
  engine::Subscription first;
  first = world.AddEndOfFrameHook([this, &first] {
    j.push_back("first");
    first.Reset();
  });
  const engine::Subscription second = world.AddEndOfFrameHook([this] { j.push_back("second"); });
  Frames(2);
  // The first frame runs both hooks even though the first one leaves the list during the walk; the
  // second frame runs just the other.
  EXPECT_EQ(Take(j), (Journal{"first", "second", "second"}));
}

TEST_F(WorldTest, HookExceptionIsLoggedAndTheOtherHooksRun) {
  // Registered ahead of the good hook, so the good one can only run if the exception is caught for
  // each hook separately.
  const engine::Subscription bad =
      world.AddEndOfFrameHook([] { throw std::runtime_error("tick failed"); });
  const engine::Subscription good = world.AddEndOfFrameHook([this] { j.push_back("good"); });
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"good"}));
  EXPECT_EQ(capture.Count(LogLevel::kError, "End-of-frame hook raised an exception:\ntick failed"),
            1);
}

TEST(WorldHooks, SubscriptionOutlivingTheWorldIsHarmless) {
  engine::Subscription sub;
  {
    World world;
    sub = world.AddEndOfFrameHook([] {});
  }
  // Active tells whether the subscription has been reset, not whether its world still exists.
  EXPECT_TRUE(sub.Active());
  sub.Reset();  // the sanitizer checks that this touches no freed world
  EXPECT_FALSE(sub.Active());
}

TEST_F(WorldTest, SetParentKeepsTheWorldPoseAndFollowsTheNewParentsActivity) {
  GameObject& sleeping = world.CreateObject("Sleeping");
  sleeping.Tf().SetLocalPosition(Vec3(5.0f, 0.0f, 0.0f));
  sleeping.SetActive(false);
  GameObject& mover = world.CreateObject("Mover");
  mover.AddComponent<Probe>(j, "m");
  mover.Tf().SetLocalPosition(Vec3(1.0f, 1.0f, 1.0f));
  Take(j);

  mover.SetParent(&sleeping);
  // Moving under an inactive parent disables the probe at once, without waiting for a frame.
  EXPECT_EQ(Take(j), (Journal{"m.Disable"}));
  EXPECT_NEAR(mover.Tf().Position().x, 1.0f, 1e-5f);
  // The world x stays 1, so under a parent at x = 5 the local x has to become 1 - 5 = -4.
  EXPECT_NEAR(mover.Tf().LocalPosition().x, -4.0f, 1e-5f);
  mover.SetParent(nullptr);
  EXPECT_EQ(Take(j), (Journal{"m.Enable"}));
  EXPECT_EQ(world.Find("Mover"), &mover);
}

TEST_F(WorldTest, SetParentRefusesCyclesAndDyingObjects) {
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B", &a);
  a.SetParent(&b);  // would make a cycle
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);

  GameObject& c = world.CreateObject("C");
  const Handle<GameObject> hc(c);
  // b dies with a, but its reference is used again below, so the test relies on destroyed objects
  // keeping their storage until a frame has run.
  world.DestroyImmediate(a);
  c.SetParent(&b);  // b is dying with a: c would vanish with it unseen
  EXPECT_EQ(c.Parent(), nullptr);
  b.SetParent(&c);  // a dead object stays out of the live hierarchy
  EXPECT_EQ(c.ChildCount(), 0u);
  Frames(1);
  EXPECT_TRUE(hc.Alive());
  // C alone is left, since neither refused call tied it to the dying pair.
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(WorldUnplaced, SetParentOfAnUnplacedRootDoesNothing) {
  World world;
  GameObject& placed = world.CreateObject("Placed");
  // Declared after world, so the loose object is destroyed first, while its world still exists.
  auto loose = std::make_unique<GameObject>(world, "Loose");
  loose->SetParent(&placed);  // owned by the caller, not the world: nothing to move
  EXPECT_EQ(loose->Parent(), nullptr);
  EXPECT_EQ(placed.ChildCount(), 0u);
}

// Each step either changes what the tree holds (the version must move) or only poses and
// repeats (it must stay).
TEST_F(WorldTest, HierarchyVersionMovesWithTheTreeAndNotWithPoses) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent);
  GameObject& other = world.CreateObject("Other");
  // A pointer, because a later step replaces it with a newly added probe and the step after that
  // destroys that one.
  Probe* probe = &child.AddComponent<Probe>(j, "c");
  // Lets the probe get through its first frame, so that the quiet frame below really has nothing
  // left to do.
  Frames(1);
  struct Step {
    const char* what;
    std::function<void()> run;
    bool changes;
  };
  // The steps run in this order and build on each other: "same parent again" changes nothing only
  // because "reparent" came just before it.
  const std::vector<Step> steps = {
      {"move a pose", [&] { child.Tf().SetPosition(Vec3(3.0f, 0.0f, 0.0f)); }, false},
      {"a quiet frame", [&] { Frames(1); }, false},
      {"reparent", [&] { child.SetParent(&other); }, true},
      {"same parent again", [&] { child.SetParent(&other); }, false},
      {"deactivate", [&] { other.SetActive(false); }, true},
      {"deactivate again", [&] { other.SetActive(false); }, false},
      {"activate", [&] { other.SetActive(true); }, true},
      {"disable a component", [&] { probe->SetEnabled(false); }, true},
      {"enable it", [&] { probe->SetEnabled(true); }, true},
      {"add a component", [&] { probe = &child.AddComponent<Probe>(j, "d"); }, true},
      {"destroy a component", [&] { world.DestroyImmediate(*probe); }, true},
      {"new object", [&] { world.CreateObject("New", &parent); }, true},
      {"deferred destroy, at frame end",
       [&] {
         // The frame belongs to the step, as the version is compared after the deferred
         // destruction has been carried out.
         world.Destroy(child);
         Frames(1);
       },
       true},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = world.HierarchyVersion();
    step.run();
    // Compares for any difference, so a step may move the version by more than one.
    EXPECT_EQ(world.HierarchyVersion() != before, step.changes) << step.what;
  }
}

}  // namespace
