/*
 * Checks that Escape closes the window shown last, then the one beneath it, and does nothing to a
 * hidden window. The fixture puts the key service and the windows in one world, and the tests show
 * windows through Visible and send key events through the world's input. Frames must run between
 * these steps for the components to react.
 */
#include <gtest/gtest.h>

#include "core/dependency_management/kel_locator.h"
#include "engine/input/input.h"
#include "engine/world/world.h"
#include "modules/joystick/service_input_key.h"
#include "modules/window/close_window_on_escape.h"
#include "modules/window/model_window.h"

namespace modules::window {
namespace {

class CloseWindowOnEscapeTest : public ::testing::Test {
 protected:
  CloseWindowOnEscapeTest() {
    world.CreateObject("keys").AddComponent<joystick::ServiceInputKey>();
  }

  ModelWindow& AddWindow(const char* name) {
    engine::GameObject& object = world.CreateObject(name);
    auto& window = object.AddComponent<ModelWindow>();
    object.AddComponent<CloseWindowOnEscape>();
    return window;
  }
  // Press and release get a frame each, so the key is up again on return and a second call counts
  // as a new press.
  void PressEscape() {
    world.GetInput().QueueKey({engine::Key::kEscape, true});
    world.Frame(kFrame);
    world.GetInput().QueueKey({engine::Key::kEscape, false});
    world.Frame(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::World world;
};

TEST_F(CloseWindowOnEscapeTest, EscapeClosesTheLatestWindowThenTheOneBeneath) {
  ModelWindow& map = AddWindow("map");
  ModelWindow& shop = AddWindow("shop");
  world.Frame(kFrame);
  map.Visible.SetValue(true);
  // A frame between the two openings settles their order: map first, shop on top.
  world.Frame(kFrame);
  shop.Visible.SetValue(true);
  world.Frame(kFrame);

  PressEscape();
  EXPECT_FALSE(shop.Visible.Value());
  EXPECT_TRUE(map.Visible.Value());

  PressEscape();
  EXPECT_FALSE(map.Visible.Value());

  // Nothing shown: the key belongs to nobody.
  const auto* keys = joystick::ServiceInputKey::Container().Resolve(true).Get();
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(keys, nullptr);
  EXPECT_FALSE(keys->Listeners().contains(engine::Key::kEscape));
}

TEST_F(CloseWindowOnEscapeTest, AHiddenWindowIgnoresEscape) {
  ModelWindow& map = AddWindow("map");
  world.Frame(kFrame);
  // Pressed while the window is hidden; this press must not be remembered and close the window
  // once it opens.
  PressEscape();
  EXPECT_FALSE(map.Visible.Value());
  map.Visible.SetValue(true);
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_TRUE(map.Visible.Value()) << "no key went down since it opened";
}

}  // namespace
}  // namespace modules::window
