/*
 * Runs a delivery car through its cycle and checks that its source makes crates just while the
 * truck is open. The car waits out its delay, drives from its out position to the local origin,
 * opens the gate and then the truck, and later closes and leaves. Muting the source is the link
 * between the two: the car mutes it when its loop starts and must release it when destroyed. Tests
 * sample this frame by frame on real time.
 */
#include "modules/stacking/model_delivery_car.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/world/world_random.h"
#include "modules/stacking/model_stackable_source.h"
#include "tests/modules/stacking/production_fixture.h"

namespace modules::stacking {
namespace {

using testing::ProductionWorld;

class DeliveryCarTest : public ::testing::Test {
 protected:
  static inline const engine::Vec3 kOut{0.0f, 0.0f, -20.0f};

  // A null `node` leaves the handle unset, and such a car starts its loop straight away; with a
  // node it waits for level one.
  ModelDeliveryCar& MakeCar(progression::ProgressionNode* node, float spread) {
    ModelDeliveryCar* made = nullptr;
    w.Build("Car", {5, 0, 0}, [&](engine::GameObject& o) {
      made = &o.AddComponent<ModelDeliveryCar>();
      if (node != nullptr) made->node = engine::Handle<progression::ProgressionNode>(node);
      made->source = engine::Handle<ModelStackableSource>(&source);
      made->initialDelaySpread = spread;
      made->outPos = kOut;
      made->moveDuration = 5.0f;
    });
    return *made;
  }

  // The spread whose one draw from the generator seeded with `seed` is `delay`; the
  // generator is seeded so that the car's draw is that one.
  static float SpreadGiving(float delay, std::uint64_t seed) {
    // A second generator with the same seed reveals the draw in advance: if it is 0.25, a delay of
    // 2 needs a spread of 8. Nothing else may draw from the global generator before the car does,
    // and the draw must not be zero.
    const float draw = engine::Random(seed).Value();
    engine::GlobalRandom().Seed(seed);
    return delay / draw;
  }

  // The spans of real time (from now) in which `open` holds, sampled once a frame.
  std::vector<std::pair<double, double>> OpenSpans(const std::function<bool()>& open,
                                                   float seconds) {
    std::vector<std::pair<double, double>> spans;
    const double start = w.world->Time().realtimeSinceStartup;
    bool was = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      w.Frames(1);
      const double at = w.world->Time().realtimeSinceStartup - start;
      const bool now = open();
      // A span gets -1 as its end until the closing is seen, so one still open when sampling stops
      // keeps -1. Both edges are read after a frame and can be up to a frame late.
      if (now && !was) spans.emplace_back(at, -1.0);
      if (!now && was) spans.back().second = at;
      was = now;
    }
    return spans;
  }

  // The order of these members matters: the pile needs the crates, and the source needs the pile
  // and the speed node, as each initializer runs in turn.
  ProductionWorld w;
  StackableDefinition& crates = w.Define("crates", 1.0f);
  progression::ProgressionNode& speed = w.Node("dock_speed", 0);
  ModelStackableBatch& pile = w.MakeBatch(&crates, 0);
  ModelStackableSource& source = w.MakeSource(pile, nullptr, speed, {{1000, 0.5f}});
};

// With d = 2 each cycle lasts d + 22 s: the truck stands open from 8 to 18 s after the
// start, and again from 32 to 42 s; the source makes crates then and only then.
TEST_F(DeliveryCarTest, TheSourceProducesOnlyWhileTheTruckIsOpen) {
  ModelDeliveryCar& car = MakeCar(nullptr, SpreadGiving(2.0f, 7));
  ASSERT_NEAR(car.Delay(), 2.0f, 1e-4f);
  EXPECT_TRUE(source.Muted);
  EXPECT_EQ(car.Tf().LocalPosition(), kOut);

  std::vector<double> made;
  const double start = w.world->Time().realtimeSinceStartup;
  int count = 0;
  const auto spans = OpenSpans(
      [&] {
        // Called once a frame, this also logs the time whenever the pile has grown. Nobody takes
        // crates away here, so the amount does not fall.
        if (pile.Amount.Value() > count)
          made.push_back(w.world->Time().realtimeSinceStartup - start);
        count = pile.Amount.Value();
        EXPECT_EQ(car.TruckOpen.Value(), !source.Muted);
        if (car.TruckOpen.Value()) {
          EXPECT_TRUE(car.GateOpen.Value());
          EXPECT_LT(glm::length(car.Tf().LocalPosition()), 1e-4f) << "open only at the dock";
        }
        return car.TruckOpen.Value();
      },
      50.0f);

  const double frame = ProductionWorld::kFrame;
  // The third opening would come at 56 s, past the 50 s sampled, so exactly two spans are seen.
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_NEAR(spans[0].first, 8.0, 2 * frame);
  EXPECT_NEAR(spans[0].second, 18.0, 2 * frame);
  EXPECT_NEAR(spans[1].first, 32.0, 2 * frame);
  EXPECT_NEAR(spans[1].second, 42.0, 2 * frame);
  ASSERT_FALSE(made.empty());
  for (double at : made) {
    // The extra frame at the end admits a crate made in the frame that closes the truck, since its
    // time is read afterwards.
    const bool inWindow = (at > 8.0 && at < 18.0 + frame) || (at > 32.0 && at < 42.0 + frame);
    EXPECT_TRUE(inWindow) << "a crate at " << at << " s";
  }
  EXPECT_GE(pile.Amount.Value(), 38) << "twenty crates per window, give or take the timer";
}

TEST_F(DeliveryCarTest, ACarBelowLevelOneLeavesItsSourceAloneUntilItIsBuilt) {
  progression::ProgressionNode& dock = w.Node("dock", 0);
  ModelDeliveryCar& car = MakeCar(&dock, 0.0f);
  w.Seconds(2.1f);
  EXPECT_FALSE(car.Running());
  EXPECT_FALSE(source.Muted);
  // At one crate per half second, 2.1 s give four.
  EXPECT_EQ(pile.Amount.Value(), 4);

  dock.SetLevel(1, false);
  EXPECT_TRUE(car.Running());
  EXPECT_TRUE(source.Muted) << "muted until the truck first opens";
  // The drive takes 5 s and the truck opens 1 s after the gate, so 5.9 s falls just before the
  // opening and the next 0.2 s carry the test past it.
  w.Seconds(5.9f);
  EXPECT_EQ(pile.Amount.Value(), 4);
  EXPECT_FALSE(car.TruckOpen.Value());
  EXPECT_TRUE(car.GateOpen.Value());
  w.Seconds(0.2f);
  EXPECT_TRUE(car.TruckOpen.Value());
  EXPECT_FALSE(source.Muted);

  // Levels heard again (a parent's rise) do not start a second loop.
  dock.SetLevel(2, false);
  // Now 15.1 s after the build, within the ten seconds open from 6 to 16 s; the last second ends
  // at 16.1 s, just after closing.
  w.Seconds(9.0f);
  EXPECT_TRUE(car.TruckOpen.Value());
  w.Seconds(1.0f);
  EXPECT_FALSE(car.TruckOpen.Value());
  EXPECT_TRUE(source.Muted);
}

TEST_F(DeliveryCarTest, TheCarDrivesInAStraightLineAndAGoneCarFreesItsSource) {
  ModelDeliveryCar& car = MakeCar(nullptr, 0.0f);
  w.Seconds(2.5f);
  // Half of the 5 s drive puts the car halfway between its out position and the dock.
  EXPECT_NEAR(glm::distance(car.Tf().LocalPosition(), kOut * 0.5f), 0.0f, 0.1f);
  w.Seconds(2.6f);
  EXPECT_LT(glm::length(car.Tf().LocalPosition()), 1e-4f);
  EXPECT_TRUE(car.GateOpen.Value());
  // At 5.1 s the gate is open but the truck is not, so the source is still muted and only the
  // car's removal can free it.
  w.world->Destroy(car.Owner());
  w.Frames(1);
  EXPECT_FALSE(source.Muted);
}

}  // namespace
}  // namespace modules::stacking
