/*
 * Tests the level progress bar, from the award of experience to the stars that carry it, the
 * counter and fill they raise, and the request for a level-up celebration. An award is stored in
 * the experience node at once, while the bar shows it point by point as stars land; PendingExp is
 * the part still on its way. Most tests build a LevelWorld, start its HUD, award from a pad object
 * and then step frames. The last test covers the component that turns a view model's command into
 * such awards.
 */
#include "modules/progression/level_bar/model_level_progress_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "engine/log/log.h"
#include "engine/presentation/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "modules/camera/camera_projection.h"
#include "modules/camera/service_camera.h"
#include "modules/progression/level_bar/i_level_up_celebration.h"
#include "modules/progression/level_bar/progress_bar_appender.h"
#include "tests/modules/level_bar/level_world.h"

namespace modules::level_bar::testing {
namespace {

// Sets just the experience and the player level; the rows stay at the default 10 and 25.
LevelWorld::Options At(int experience, int playerLevel = 1) {
  LevelWorld::Options options;
  options.experience = experience;
  options.initialPlayerLevel = playerLevel;
  return options;
}

TEST(ModelLevelProgressBarTest, CounterFollowsTheLandingStarsAndAsksForTheLevelUpOnTime) {
  LevelWorld w(At(8));
  auto& overlay = w.BareOverlay();
  w.StartHud();
  w.Frames(1);
  engine::GameObject& pad = w.world->CreateObject("Pad");
  // The node jumps from 8 to 11 within this call, while the shown number still has three stars to
  // wait for.
  w.bar->AddExperience(pad.Tf(), 3);
  EXPECT_EQ(w.experience.Level().Value(), 11);
  EXPECT_EQ(w.bar->PendingExp(), 3);

  std::vector<std::string> shown;
  bool requestedBeforeTen = false;
  bool requestedOnTen = false;
  for (int i = 0; i < 180; ++i) {
    w.Frames(1);
    const std::string& label = w.bar->CounterLabel.Value();
    // Records the label when it changes, so 180 frames shrink to the sequence of distinct texts
    // and a skipped number would show up.
    if (shown.empty() || shown.back() != label) {
      shown.push_back(label);
      // Checked in the same frame in which the tenth point appears: the celebration must already
      // be running then, and the line below makes sure it did not start sooner.
      if (label == "10/25") requestedOnTen = overlay.IsInProgress();
    }
    if (w.bar->ShownExperience() < 10 && overlay.IsInProgress()) requestedBeforeTen = true;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"8/10", "9/10", "10/25", "11/25"}));
  EXPECT_TRUE(requestedOnTen);
  EXPECT_FALSE(requestedBeforeTen);
  EXPECT_EQ(w.bar->PendingExp(), 0);
  // The level itself waits for the celebration.
  EXPECT_EQ(w.level.Level().Value(), 1);
}

TEST(ModelLevelProgressBarTest, OverlappingAwardsNeverShowMoreThanIsStored) {
  LevelWorld::Options options = At(0);
  // A single row of 100 keeps the six points far from a level-up, so the fill should end at 6/100,
  // or 0.06.
  options.requirements = {100};
  LevelWorld w(options);
  w.StartHud();
  w.Frames(1);
  engine::GameObject& pad = w.world->CreateObject("Pad");
  int bounces = 0;
  engine::Subscription counted = w.bar->ExpBounce.Subscribe([&bounces] { ++bounces; });

  w.bar->AddExperience(pad.Tf(), 3);
  w.Seconds(0.1);
  // The second award comes six frames after the first, while earlier stars are still in flight. If
  // the bar counted points already stored as shown, it would run ahead of the node.
  w.bar->AddExperience(pad.Tf(), 3);
  EXPECT_EQ(w.experience.Level().Value(), 6);
  for (int i = 0; i < 240; ++i) {
    w.Frames(1);
    ASSERT_LE(w.bar->ShownExperience(), w.experience.Level().Value());
    ASSERT_LE(w.bar->BarValue.Value(), 0.06f + 1e-5f);
  }
  // One bounce for each point of the two awards, so no star is lost or counted twice when they
  // overlap.
  EXPECT_EQ(bounces, 6);
  EXPECT_EQ(w.bar->ShownExperience(), 6);
  EXPECT_EQ(w.bar->CounterLabel.Value(), "6/100");
  EXPECT_NEAR(w.bar->BarValue.Value(), 0.06f, 1e-3f);
}

TEST(ModelLevelProgressBarTest, ABlockedBarStoresTheAwardAndHoldsItsStars) {
  LevelWorld w(At(2));
  w.StartHud();
  w.Frames(1);
  engine::GameObject& pad = w.world->CreateObject("Pad");
  int bounces = 0;
  engine::Subscription counted = w.bar->ExpBounce.Subscribe([&bounces] { ++bounces; });

  w.bar->IsBlocked.SetValue(true);
  w.bar->AddExperience(pad.Tf(), 3);
  EXPECT_EQ(w.experience.Level().Value(), 5);
  // The award is already saved while the bar is blocked, so it does not depend on the stars
  // landing. The fallback of -7 cannot be mistaken for a stored level.
  EXPECT_EQ(w.prefs.GetInt("node_experience", -7), 5);
  w.Seconds(3.0);
  EXPECT_EQ(bounces, 0);
  EXPECT_EQ(w.bar->CounterLabel.Value(), "2/10");

  // The held stars are released, not discarded: three bounces follow, and the counter goes from 2
  // to 5.
  w.bar->IsBlocked.SetValue(false);
  w.Seconds(2.0);
  EXPECT_EQ(bounces, 3);
  EXPECT_EQ(w.bar->CounterLabel.Value(), "5/10");
}

TEST(ModelLevelProgressBarTest, StarsAreReusedAndEndOnTheTarget) {
  LevelWorld w(At(0));
  w.StartHud();
  w.Frames(1);
  engine::GameObject& pad = w.world->CreateObject("Pad");
  w.bar->AddExperience(pad.Tf(), 3);
  w.Seconds(2.0);
  // Landed stars wait in the queue, switched off and resting at the target's height of 20.
  ASSERT_EQ(w.bar->Queue.size(), 3u);
  for (const auto& star : w.bar->Queue) {
    ASSERT_TRUE(star.Alive());
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_FLOAT_EQ(star->Tf().Position().y, 20.0f);
  }
  w.bar->AddExperience(pad.Tf(), 2);
  EXPECT_EQ(w.bar->Queue.size(), 2u);  // the first star left at once, from the queue
  // Two of the three waiting stars were enough for this award. The queue is back at three
  // afterwards, so no fourth star was built.
  w.Seconds(2.0);
  EXPECT_EQ(w.bar->Queue.size(), 3u);
}

// Gives the canvas position of an object's pivot. A 48 by 48 rectangle with its lower corner at
// (100, 200) and pivot (0.5, 0.5) gives (124, 224). The object must have a RectTransform, as the
// pointer is used unchecked.
engine::Vec2 CanvasPivot(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  const engine::Rect r = rect->CanvasRect();
  return r.Min() + r.Size() * rect->Pivot();
}

// Stars that are interface elements are drawn by their rectangles: they must rise where the
// award was earned, stay a small part of the screen and land on the bar's star.
TEST(ModelLevelProgressBarTest, InterfaceStarsRiseOverTheVenueAndLandOnTheBar) {
  LevelWorld w(At(0));
  engine::GameObject& view = w.world->CreateObject("Camera");
  const engine::Camera& camera = view.AddComponent<engine::Camera>();
  view.AddComponent<camera::ServiceCamera>();
  engine::GameObject& screen = w.world->CreateObject("Screen");
  screen.AddComponent<engine::Canvas>();
  screen.AddComponent<engine::RectTransform>();
  engine::GameObject& target = w.world->CreateObject("BarStar", &screen);
  auto& targetRect = target.AddComponent<engine::RectTransform>();
  // Anchored to the middle of the screen's top edge, so the offset below puts the star 200 left of
  // centre and 100 below the top.
  targetRect.SetAnchorMin({0.5f, 1.0f});
  targetRect.SetAnchorMax({0.5f, 1.0f});
  targetRect.SetAnchoredPosition({-200.0f, -100.0f});
  engine::FunctionTemplate star("Star", [](engine::World& world) {
    auto made = std::make_unique<engine::GameObject>(world, "Star");
    made->AddComponent<engine::RectTransform>().SetSizeDelta({48.0f, 48.0f});
    return made;
  });
  // The HUD is still inactive here, so the bar's prefab, container and target can be swapped
  // before it starts.
  w.bar->starParticlePrefab = engine::Handle<engine::Template>(&star);
  w.bar->starParticleContainer = engine::Handle<engine::GameObject>(&screen);
  w.bar->starTarget = engine::Handle<engine::GameObject>(&target);
  w.StartHud();
  w.Frames(1);

  engine::GameObject& pad = w.world->CreateObject("Pad");
  pad.Tf().SetPosition({1.0f, -2.0f, 12.0f});
  w.bar->AddExperience(pad.Tf(), 1);
  // Child 0 is the bar's star, so child 1 is the star just launched. No frame has run yet, so it
  // still stands at its starting point.
  const engine::GameObject& flying = screen.Child(1);
  const engine::Vec3 padOnScreen = camera::WorldToScreenPoint(camera, pad.Tf().Position());
  const engine::Vec2 start = CanvasPivot(flying);
  EXPECT_NEAR(start.x, padOnScreen.x, 0.5f);
  EXPECT_NEAR(start.y, padOnScreen.y, 0.5f);

  float widest = 0.0f;
  // The queue was empty at the start, and a star enters it on landing, so this loop runs for
  // exactly one flight. The time limit keeps a star that never lands from hanging the test.
  while (w.bar->Queue.empty()) {
    w.Frames(1);
    widest = std::max(widest, flying.GetComponent<engine::RectTransform>()->CanvasRect().width);
    ASSERT_LT(w.Now(), 5.0) << "the star never landed";
  }
  EXPECT_GT(widest, 48.0f);  // it swells on the way
  // The upper limit is 162, or 15 percent of a screen 1080 wide. By the end the star must be back
  // at its own width of 48.
  EXPECT_LT(widest, 1080.0f * 0.15f);
  const engine::Vec2 landed = CanvasPivot(flying);
  const engine::Vec2 goal = CanvasPivot(target);
  EXPECT_NEAR(landed.x, goal.x, 0.5f);
  EXPECT_NEAR(landed.y, goal.y, 0.5f);
  EXPECT_NEAR(flying.GetComponent<engine::RectTransform>()->CanvasRect().width, 48.0f, 0.5f);
}

TEST(ModelLevelProgressBarTest, AFreshStartAtLevelOneDoesNotCelebrate) {
  LevelWorld w(At(0, /*playerLevel=*/1));
  auto& overlay = w.BareOverlay();
  w.StartHud();
  w.Seconds(1.0);
  EXPECT_FALSE(overlay.IsInProgress());
  EXPECT_EQ(w.bar->LevelLabel.Value(), "1");
  EXPECT_EQ(w.bar->CounterLabel.Value(), "0/10");
}

TEST(ModelLevelProgressBarTest, APlayerLevelBelowTheShownRowAsksForTheCelebration) {
  // A player-level node left at 0 is one level behind experience 0: it celebrates.
  LevelWorld w(At(0, /*playerLevel=*/0));
  auto& overlay = w.BareOverlay();
  w.StartHud();
  w.Frames(2);
  EXPECT_TRUE(overlay.IsInProgress());
}

// The bar knows the celebration only by its locator key: any celebration there is asked.
TEST(ModelLevelProgressBarTest, TheCelebrationIsAskedThroughItsLocatorKey) {
  using progression::level_bar::ILevelUpCelebration;
  // Derives from Tracked so that a Handle can point at it.
  struct CountingCelebration final : engine::Tracked, ILevelUpCelebration {
    int asked = 0;
    void StartAnimation() override { ++asked; }
  };
  LevelWorld w(At(0, /*playerLevel=*/0));
  CountingCelebration celebration;
  auto& slot = core::dependency_management::KelLocator::Single<ILevelUpCelebration>();
  slot.Attach(engine::Handle<ILevelUpCelebration>(&celebration));
  w.StartHud();
  w.Frames(2);
  // The slot is shared beyond this test, so the local celebration is taken out before it goes out
  // of scope.
  slot.Detach(engine::Handle<ILevelUpCelebration>(&celebration));
  // This celebration never raises the player level, so the bar may ask again in the second frame;
  // the test requires at least one request, not exactly one.
  EXPECT_GT(celebration.asked, 0);
}

TEST(ModelLevelProgressBarTest, PastTheLastRowTheBarFreezesAndAsksForNothing) {
  LevelWorld w(At(20, /*playerLevel=*/2));
  auto& overlay = w.BareOverlay();
  w.StartHud();
  w.Frames(30);
  // Taken after half a second of frames, as the reference for the freeze below.
  const float fill = w.bar->BarValue.Value();
  EXPECT_EQ(w.bar->CounterLabel.Value(), "20/25");
  // 40 is beyond the last requirement of 25, so there is no row left to show. Counter and fill
  // keep their last values, and no celebration is requested.
  w.experience.SetLevel(40, false);
  w.Frames(30);
  EXPECT_EQ(w.bar->CounterLabel.Value(), "20/25");
  EXPECT_FLOAT_EQ(w.bar->BarValue.Value(), fill);
  EXPECT_FALSE(overlay.IsInProgress());
}

TEST(ModelLevelProgressBarTest, LevelLabelFollowsTheNodeWhileEnabled) {
  LevelWorld w(At(0, 3));
  w.StartHud();
  EXPECT_EQ(w.bar->LevelLabel.Value(), "3");
  // No frame is run in this test, so the label has to change within the SetLevel call itself.
  w.level.SetLevel(4, false);
  EXPECT_EQ(w.bar->LevelLabel.Value(), "4");
  w.bar->SetEnabled(false);
  w.level.SetLevel(5, false);
  EXPECT_EQ(w.bar->LevelLabel.Value(), "4");
  // Enabling reads the node again, which picks up the change to 5 made while the bar was off.
  w.bar->SetEnabled(true);
  EXPECT_EQ(w.bar->LevelLabel.Value(), "5");
}

TEST(ModelLevelProgressBarTest, ANegativeAwardChangesNothing) {
  LevelWorld w(At(4));
  w.StartHud();
  engine::GameObject& pad = w.world->CreateObject("Pad");
  // A negative amount must not take experience away: the node stays at 4 and no star is owed.
  w.bar->AddExperience(pad.Tf(), -3);
  EXPECT_EQ(w.experience.Level().Value(), 4);
  EXPECT_EQ(w.bar->PendingExp(), 0);
}

// A view model with one command, as an upgrade pad publishes it.
class ModelBought : public core::mvvm::AViewModel {
 public:
  // The appender finds this command through the name in Table(), so its `property` has to be the
  // same text.
  core::mvvm::ObservableCommand<> Bought;
  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Bought", &ModelBought::Bought);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

TEST(ProgressBarAppenderTest, EachFiringAwardsItsAmountFromItsOwnPlace) {
  LevelWorld w(At(0));
  w.StartHud();
  // Kept inactive until the appender has its property and amount, so that it does not become
  // active without them.
  engine::GameObject& pad = w.Inactive("Pad");
  pad.Tf().SetPosition({3.0f, 0.0f, -2.0f});
  auto& model = pad.AddComponent<ModelBought>();
  auto& appender = pad.AddComponent<progression::level_bar::ProgressBarAppender>();
  appender.property = "Bought";
  appender.amount = 2;
  pad.SetActive(true);

  // Two firings of 2 give 4 points at once. No frame runs, so each award has launched just its
  // first star, which is why there are two stars below and not four.
  model.Bought.Emit();
  model.Bought.Emit();
  EXPECT_EQ(w.experience.Level().Value(), 4);
  EXPECT_EQ(w.bar->PendingExp(), 4);
  // The first star of each award starts where it was earned.
  ASSERT_EQ(w.bar->Owner().ChildCount(), 3u);  // the target and two stars
  EXPECT_EQ(w.bar->Owner().Child(1).Tf().Position(), engine::Vec3(3.0f, 0.0f, -2.0f));
}

}  // namespace
}  // namespace modules::level_bar::testing
