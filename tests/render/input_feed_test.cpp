/*
 * Hands made-up SDL events to InputFeed and reads what arrives in engine::Input, after checking
 * the ScreenMapping that places them. Handle returns whether it passed an event on, and the tests
 * begin a frame before they read the result. The mouse is pointer 0 and fingers are numbered from
 * 1. SDL measures y down from the top while the engine measures it up from the bottom, so the
 * expected heights are flipped.
 */
#include "render/input_feed.h"

#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <vector>

#include "render/screen_mapping.h"
#include "tests/support/sdl_events.h"

namespace render {
namespace {

using engine::PointerPhase;
using engine::Vec2;

struct MappingCase {
  // Becomes the suffix of the generated test's name, so it has to be unique and free of spaces and
  // punctuation.
  const char* name;
  Vec2 window;  // a point in window units, origin top left
  Vec2 screen;  // where the engine sees it
};

class ScreenMappingTest : public ::testing::TestWithParam<MappingCase> {};

// A 540 x 1170 window on a display of twice the density: the engine's screen has
// 1080 x 2340 pixels.
TEST_P(ScreenMappingTest, WindowPointsLandOnScreenPixelsFromTheBottomLeft) {
  const ScreenMapping mapping{{540.0f, 1170.0f}, {1080.0f, 2340.0f}};
  const Vec2 got = mapping.FromWindow(GetParam().window);
  EXPECT_FLOAT_EQ(got.x, GetParam().screen.x);
  EXPECT_FLOAT_EQ(got.y, GetParam().screen.y);
}

// NearTop shows both steps: x is 100 * 2 = 200, and y is 2340 - 10 * 2 = 2320. Centre comes out
// the same with or without the flip, so the other cases are the ones that prove it.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenMappingTest,
                         ::testing::Values(MappingCase{"TopLeft", {0, 0}, {0, 2340}},
                                           MappingCase{"BottomRight", {540, 1170}, {1080, 0}},
                                           MappingCase{"Centre", {270, 585}, {540, 1170}},
                                           MappingCase{"NearTop", {100, 10}, {200, 2320}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(ScreenMappingTest, FingersArriveAsFractionsOfTheWindow) {
  const ScreenMapping mapping{{540.0f, 1170.0f}, {1080.0f, 2340.0f}};
  // Fractions are scaled by the screen's size, whatever the window's: x is 0.25 * 1080 = 270 and y
  // is (1 - 0.75) * 2340 = 585.
  const Vec2 got = mapping.FromNormalized({0.25f, 0.75f});
  EXPECT_FLOAT_EQ(got.x, 270.0f);
  EXPECT_FLOAT_EQ(got.y, 585.0f);
}

class InputFeedTest : public ::testing::Test {
 protected:
  // Window and screen have the same size, so nothing is scaled and only the flip is left: y
  // becomes 200 - y.
  InputFeedTest() { feed.SetMapping(ScreenMapping{{100.0f, 200.0f}, {100.0f, 200.0f}}); }

  // The position is in window units. `which` names the mouse, and SDL_TOUCH_MOUSEID there marks an
  // event that SDL made from a touch.
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    return test_support::MouseButton(type, x, y, which);
  }
  static SDL_Event Motion(int x, int y, Uint32 which = 0) {
    return test_support::MouseMotion(x, y, which);
  }
  // Unlike the mouse helpers, this takes x and y as fractions of the window from 0 to 1.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    return test_support::FingerEvent(type, id, x, y);
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    return test_support::KeyPress(type, key, repeat);
  }
  // Begins a frame and returns its pointer events, so call it after the Handle calls whose events
  // are wanted.
  std::vector<engine::PointerEvent> Frame() {
    input.BeginFrame();
    return input.PointerEvents();
  }

  // Must stay declared before the feed, whose initialiser binds to it.
  engine::Input input;
  InputFeed feed{input};
};

TEST_F(InputFeedTest, ADragOfTheMouseIsPointerZeroDownMoveUp) {
  EXPECT_FALSE(feed.Handle(Motion(5, 5)));  // hovering is not a touch
  EXPECT_TRUE(feed.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 20)));
  EXPECT_TRUE(feed.Handle(Motion(30, 40)));
  EXPECT_TRUE(feed.Handle(Button(SDL_MOUSEBUTTONUP, 50, 60)));
  const auto events = Frame();
  // The hover left no event behind, so there are three and not four. The heights below are 200 -
  // 20 = 180 and 200 - 40 = 160.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerPhase::kDown);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_FLOAT_EQ(events[0].position.x, 10.0f);
  EXPECT_FLOAT_EQ(events[0].position.y, 180.0f);
  EXPECT_EQ(events[1].phase, PointerPhase::kMove);
  EXPECT_FLOAT_EQ(events[1].position.y, 160.0f);
  EXPECT_EQ(events[2].phase, PointerPhase::kUp);
  EXPECT_FALSE(input.PointerHeld(0));
}

// SDL can report one touch both as a finger and as a mouse. Taking both would press pointers 0 and
// 1 for a single touch, so only the finger counts, here at (50, 200 - 50).
TEST_F(InputFeedTest, MouseEventsMadeFromTouchesAreLeftToTheFingers) {
  EXPECT_FALSE(feed.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID)));
  EXPECT_TRUE(feed.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)));
  EXPECT_FALSE(feed.Handle(Motion(12, 22, SDL_TOUCH_MOUSEID)));
  const auto events = Frame();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].pointerId, 1);
  EXPECT_FLOAT_EQ(events[0].position.x, 50.0f);
  EXPECT_FLOAT_EQ(events[0].position.y, 150.0f);
}

// Finger 7 gets pointer 1 and finger 9 gets pointer 2. When 7 lifts, finger 11 is given 1 again
// and not 3, while 9 keeps 2 throughout. SDL's own finger ids do not reach the engine.
TEST_F(InputFeedTest, EachFingerKeepsItsPointerUntilItLifts) {
  feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  feed.Handle(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));
  feed.Handle(Finger(SDL_FINGERMOTION, 9, 0.8f, 0.8f));
  feed.Handle(Finger(SDL_FINGERUP, 7, 0.1f, 0.1f));
  feed.Handle(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));                  // takes the freed pointer
  EXPECT_FALSE(feed.Handle(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f)));  // never went down
  const auto events = Frame();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].pointerId, 1);
  EXPECT_EQ(events[1].pointerId, 2);
  EXPECT_EQ(events[2].pointerId, 2);
  EXPECT_EQ(events[2].phase, PointerPhase::kMove);
  EXPECT_EQ(events[3].pointerId, 1);
  EXPECT_EQ(events[3].phase, PointerPhase::kUp);
  EXPECT_EQ(events[4].pointerId, 1);
  EXPECT_TRUE(input.PointerHeld(2));
}

TEST_F(InputFeedTest, KeysTheGameReadsArePassedOnOnceAPress) {
  EXPECT_TRUE(feed.Handle(Key(SDL_KEYDOWN, SDLK_w)));
  EXPECT_FALSE(feed.Handle(Key(SDL_KEYDOWN, SDLK_w, 1)));  // auto-repeat
  EXPECT_FALSE(feed.Handle(Key(SDL_KEYDOWN, SDLK_q)));     // not a game key
  EXPECT_TRUE(feed.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(engine::Key::kW));
  EXPECT_TRUE(input.GetKey(engine::Key::kEscape));
  // The release goes into a second frame, so that the press and the release can each be seen as an
  // edge of their own.
  feed.Handle(Key(SDL_KEYUP, SDLK_w));
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(engine::Key::kW));
  EXPECT_FALSE(input.GetKey(engine::Key::kW));
}

struct KeyCase {
  SDL_Keycode sdl;
  engine::Key key;
};

// KeyOf needs no feed and no window, so the table is checked directly. W and Escape are covered by
// the test above.
TEST(InputFeedKeysTest, ArrowsWasdAndTheCommandKeysMap) {
  const KeyCase cases[] = {{SDLK_UP, engine::Key::kUp},        {SDLK_DOWN, engine::Key::kDown},
                           {SDLK_LEFT, engine::Key::kLeft},    {SDLK_RIGHT, engine::Key::kRight},
                           {SDLK_a, engine::Key::kA},          {SDLK_s, engine::Key::kS},
                           {SDLK_d, engine::Key::kD},          {SDLK_SPACE, engine::Key::kSpace},
                           {SDLK_RETURN, engine::Key::kEnter}, {SDLK_F1, engine::Key::kF1}};
  for (const KeyCase& c : cases) {
    EXPECT_EQ(InputFeed::KeyOf(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  }
}

}  // namespace
}  // namespace render
