/*
 * Tests a line of walkers whose places lie along a spline and whose front member may check out at
 * the start. The queue hands out positions and judges distances but does not move anyone: most
 * tests put the walkers down by hand, and one lets an agent walk to its place. Length, IndexOf and
 * WaitPosition show the order, CanCheckout and CheckoutReady the state of the front.
 */
#include "modules/navigation/walker_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/spline_container.h"
#include "tests/modules/navigation/navigation_fixture.h"

namespace modules::navigation {
namespace {

using testing::NavigationWorldFixture;
using testing::TestWalker;

class WalkerQueueTest : public ::testing::Test, public NavigationWorldFixture {
 protected:
  WalkerQueueTest() {
    engine::GameObject& o = Object("queue", engine::Vec3(0));
    auto& spline = o.AddComponent<engine::SplineContainer>();
    // A straight 10 unit line along x makes places easy to work out: place i waits at x = 2i, up
    // to the end.
    spline.kind = engine::SplineKind::kLinear;
    spline.knots = {engine::Vec3(0, 0, 0), engine::Vec3(10, 0, 0)};
    queue = &o.AddComponent<WalkerQueue>();
  }
  // There is no floor, so agents leave their walkers where they are put.
  TestWalker& Walker(const engine::Vec3& at, float stoppingDistance = 0.0f) {
    engine::GameObject& o = Object("walker", at);
    o.AddComponent<engine::NavAgent>().stoppingDistance = stoppingDistance;
    return o.AddComponent<TestWalker>();
  }

  WalkerQueue* queue = nullptr;
};

TEST_F(WalkerQueueTest, PlacesFollowTheSplineAndClampAtItsEnd) {
  std::vector<TestWalker*> walkers;
  for (int i = 0; i < 9; ++i) {
    // The walkers stand off the line, at z = 5, so the waiting positions cannot be mistaken for
    // their own.
    walkers.push_back(&Walker(engine::Vec3(0, 0, 5)));
    queue->Enqueue(*walkers.back());
  }
  ASSERT_EQ(queue->Length(), 9);
  // step 0.2 of a 10 unit line: 0, 2, ... 10, then the end point for everyone behind.
  const float expectedX[] = {0, 2, 4, 6, 8, 10, 10, 10, 10};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(queue->IndexOf(*walkers[static_cast<std::size_t>(i)]), i);
    const engine::Vec3 p = queue->WaitPosition(*walkers[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(p.x, expectedX[i], 1e-3f) << "place " << i;
    EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "place " << i;
  }
}

TEST_F(WalkerQueueTest, EnqueueIgnoresMembersAndDequeueClosesTheGap) {
  TestWalker& a = Walker(engine::Vec3(0));
  TestWalker& b = Walker(engine::Vec3(0));
  TestWalker& c = Walker(engine::Vec3(0));
  queue->Enqueue(a);
  queue->Enqueue(b);
  // A repeated member keeps its place at the front, and the length stays at 3 after the next one
  // joins.
  queue->Enqueue(a);
  queue->Enqueue(c);
  EXPECT_EQ(queue->Length(), 3);
  queue->Dequeue(b);
  EXPECT_EQ(queue->IndexOf(a), 0);
  EXPECT_EQ(queue->IndexOf(c), 1);
  EXPECT_EQ(queue->IndexOf(b), -1);
  // The last walker moves up from place 2 at x = 4 to place 1 at x = 2.
  EXPECT_NEAR(queue->WaitPosition(c).x, 2.0f, 1e-3f);
  queue->Dequeue(b);  // absent: nothing happens
  EXPECT_EQ(queue->Length(), 2);
}

struct CheckoutCase {
  const char* name;
  engine::Vec3 frontAt;
  float stoppingDistance;
  bool expected;
};

TEST_F(WalkerQueueTest, FrontWalkerChecksOutOnlyAtTheStartOnTheGroundPlane) {
  // The front must be closer to the start than its stopping distance plus 0.1, measured without
  // height. With 0.5 the limit is 0.6: 0.55 passes and 0.65 does not.
  const CheckoutCase cases[] = {
      {"on the start", engine::Vec3(0, 0, 0), 0.0f, true},
      {"just inside the margin", engine::Vec3(0.09f, 0, 0), 0.0f, true},
      {"on the margin (strict)", engine::Vec3(0.1f, 0, 0), 0.0f, false},
      {"inside stopping distance + margin", engine::Vec3(0, 0, 0.55f), 0.5f, true},
      {"outside stopping distance + margin", engine::Vec3(0, 0, 0.65f), 0.5f, false},
      {"high above the start", engine::Vec3(0, 5, 0), 0.0f, true},
      {"at its own place further on", engine::Vec3(2, 0, 0), 0.5f, false},
  };
  for (const auto& c : cases) {
    TestWalker& w = Walker(c.frontAt, c.stoppingDistance);
    queue->Enqueue(w);
    EXPECT_EQ(queue->CanCheckout(w), c.expected) << c.name;
    EXPECT_EQ(queue->CheckoutReady(), c.expected) << c.name;
    // Empties the line for the next case; otherwise that walker would stand second and be refused
    // wherever it is.
    queue->Dequeue(w);
  }
}

TEST_F(WalkerQueueTest, FrontWalkerChecksOutAtAStartInsideACountersClearance) {
  // The line starts 0.25 m from the counter, inside the room the mesh keeps from it: the
  // walker stops where the mesh ends and is served there.
  Ground();
  // The box spans x from -2.25 to -0.25, so its near face is a quarter unit from the start at x =
  // 0.
  Obstacle(engine::Vec3(-1.25f, 1, 0), engine::Vec3(2, 2, 4));
  TestWalker& w = Walker(engine::Vec3(6, 0, 2), 0.1f);
  engine::NavAgent& agent = *w.Agent();
  queue->Enqueue(w);
  int frames = 0;
  // Gives the walker at most 600 frames, 10 seconds, and stops at the first one that allows
  // checkout. The destination is set afresh each time from its place in the line.
  for (; frames < 600 && !queue->CanCheckout(w); ++frames) {
    agent.SetDestination(queue->WaitPosition(w));
    Frames(1);
  }
  EXPECT_TRUE(queue->CheckoutReady()) << "still " << glm::length(w.Tf().Position()) << " m away";
  // 0.2 is the stopping distance of 0.1 plus the margin of 0.1. Being farther away than that
  // proves that the plain distance rule would have refused the walker, and that it was accepted
  // for having come as near as the mesh allows.
  EXPECT_GT(glm::length(w.Tf().Position() - queue->WaitPosition(w)), 0.2f)
      << "the start lies on the mesh";
}

TEST_F(WalkerQueueTest, SecondWalkerNeverChecksOutEvenOnTheStart) {
  TestWalker& front = Walker(engine::Vec3(6, 0, 0));
  TestWalker& second = Walker(engine::Vec3(0, 0, 0));
  queue->Enqueue(front);
  queue->Enqueue(second);
  // Standing on the start does not help while someone is ahead, and the front is 6 units away.
  // Once the front leaves, the same position is enough, without a frame in between.
  EXPECT_FALSE(queue->CanCheckout(second));
  EXPECT_FALSE(queue->CheckoutReady());
  queue->Dequeue(front);
  EXPECT_TRUE(queue->CanCheckout(second));
  EXPECT_TRUE(queue->CheckoutReady());
}

TEST_F(WalkerQueueTest, EmptyQueueIsNotReadyAndDestroyedWalkersAreForgotten) {
  EXPECT_FALSE(queue->CheckoutReady());
  TestWalker& gone = Walker(engine::Vec3(0));
  TestWalker& stays = Walker(engine::Vec3(4, 0, 0));
  queue->Enqueue(gone);
  queue->Enqueue(stays);
  // The walker is destroyed without a Dequeue, and after one frame the queue has dropped it and
  // closed the gap. `gone` must not be used from here on.
  world->Destroy(gone.Owner());
  Frames(1);
  EXPECT_EQ(queue->Length(), 1);
  EXPECT_EQ(queue->IndexOf(stays), 0);
  EXPECT_FALSE(queue->CheckoutReady());  // stays is 4 units from the start
}

}  // namespace
}  // namespace modules::navigation
