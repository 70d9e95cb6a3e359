#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/world/world.h"

namespace {

using engine::Input;
using engine::Key;
using engine::KeyEvent;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;
using engine::World;

// Each frame's queued key events, and what the space key reads after that frame.
struct KeyFrame {
  std::vector<bool> events;  // true: down, false: up
  bool held;
  bool down;
  bool up;
};

struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

class KeyEdges : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyEdges, AreSeenInTheFrameTheyHappenOnly) {
  World world;
  Input& input = world.GetInput();
  int frame = 0;
  for (const KeyFrame& f : GetParam().frames) {
    for (const bool down : f.events) input.QueueKey(KeyEvent{Key::kSpace, down});
    world.Frame(1.0f / 60.0f);
    ++frame;
    EXPECT_EQ(input.GetKey(Key::kSpace), f.held) << "frame " << frame;
    EXPECT_EQ(input.GetKeyDown(Key::kSpace), f.down) << "frame " << frame;
    EXPECT_EQ(input.GetKeyUp(Key::kSpace), f.up) << "frame " << frame;
    EXPECT_FALSE(input.GetKey(Key::kEnter));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyEdges,
    ::testing::Values(KeyCase{"PressHoldRelease",
                              {{{true}, true, true, false},
                               {{}, true, false, false},
                               {{false}, false, false, true},
                               {{}, false, false, false}}},
                      KeyCase{"TapWithinOneFrame",
                              {{{true, false}, false, true, true}, {{}, false, false, false}}},
                      KeyCase{"RepeatedDownWhileHeldIsNoNewEdge",
                              {{{true}, true, true, false}, {{true}, true, false, false}}},
                      KeyCase{"UpWithoutDownIsNoEdge", {{{false}, false, false, false}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Input, OutOfRangeKeysAreIgnored) {
  Input input;
  input.QueueKey(KeyEvent{Key::kCount, true});
  input.BeginFrame();
  EXPECT_FALSE(input.AnyKey());
}

TEST(Input, PointerEventsBelongToOneFrameAndTrackEachPointer) {
  World world;
  Input& input = world.GetInput();
  input.QueuePointer(PointerEvent{PointerPhase::kDown, 0, Vec2(10.0f, 20.0f)});
  input.QueuePointer(PointerEvent{PointerPhase::kMove, 0, Vec2(12.0f, 24.0f)});
  input.QueuePointer(PointerEvent{PointerPhase::kDown, 1, Vec2(100.0f, 5.0f)});
  world.Frame(1.0f / 60.0f);
  ASSERT_EQ(input.PointerEvents().size(), 3u);
  EXPECT_EQ(input.PointerEvents()[1].phase, PointerPhase::kMove);
  EXPECT_TRUE(input.PointerHeld(0));
  EXPECT_TRUE(input.PointerHeld(1));
  EXPECT_EQ(input.HeldPointerCount(), 2);
  EXPECT_EQ(input.PointerPosition(0), Vec2(12.0f, 24.0f));
  EXPECT_TRUE(input.AnyKey());

  input.QueuePointer(PointerEvent{PointerPhase::kUp, 0, Vec2(13.0f, 25.0f)});
  world.Frame(1.0f / 60.0f);
  ASSERT_EQ(input.PointerEvents().size(), 1u);
  EXPECT_FALSE(input.PointerHeld(0));
  EXPECT_EQ(input.PointerPosition(0), Vec2(13.0f, 25.0f));  // last known position stays
  EXPECT_EQ(input.HeldPointerCount(), 1);

  world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(input.PointerEvents().empty());
  EXPECT_TRUE(input.PointerHeld(1));
}

TEST(Input, PointerIdsOutsideTheTrackedRangeAreListedButNotTracked) {
  Input input;
  input.QueuePointer(PointerEvent{PointerPhase::kDown, -1, Vec2(1.0f)});
  input.QueuePointer(PointerEvent{PointerPhase::kDown, 10, Vec2(2.0f)});
  input.BeginFrame();
  EXPECT_EQ(input.PointerEvents().size(), 2u);
  EXPECT_EQ(input.HeldPointerCount(), 0);
  EXPECT_FALSE(input.PointerHeld(10));
  EXPECT_EQ(input.PointerPosition(-1), Vec2(0.0f));
}

}  // namespace
