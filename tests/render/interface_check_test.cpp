#include "render/interface_check.h"

#include <gtest/gtest.h>

#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"

namespace render {
namespace {

using engine::Vec2;

// Two screen canvases on a 400 x 800 screen, one unit a pixel: the one drawn last is read.
class InterfaceCheckTest : public ::testing::Test {
 protected:
  InterfaceCheckTest() { world.GetScreen().SetSize(400, 800); }

  engine::GameObject& Canvas(const char* name, int order) {
    engine::GameObject& o = world.CreateObject(name);
    o.AddComponent<engine::Canvas>().SetSortingOrder(order);
    return o;
  }
  // An image of `size` whose centre sits `offset` from the screen's centre.
  engine::Image& Part(const char* name, engine::GameObject& canvas, Vec2 offset, Vec2 size) {
    engine::GameObject& o = world.CreateObject(name, &canvas);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return o.AddComponent<engine::Image>();
  }

  engine::World world;
};

TEST_F(InterfaceCheckTest, EveryCanvasShownNamesItsPartsPastTheSafeAreaAndItsFlatSquares) {
  engine::GameObject& hud = Canvas("Hud", 10);
  Part("Thing", hud, {0, 0}, {50, 50});
  Part("Panel", hud, {0, 320}, {100, 100});
  engine::GameObject& popup = Canvas("Popup", 20);
  Part("Badge", popup, {0, 400}, {100, 100});  // reaches 50 px above the top
  Part("Box", popup, {0, 0}, {100, 100});      // a name that says no picture
  Part("Icon", popup, {0, -100}, {60, 60}).SetSprite("coin");
  Part("Glow", popup, {190, 0}, {40, 40});  // 10 px past the right edge

  // No shade: the HUD under the popup is read too.
  const InterfaceCheck check = InterfaceCheck::Of(world);
  EXPECT_EQ(check.shown, (std::vector<std::string>{"Popup", "Hud"}));
  EXPECT_EQ(check.cutOff, (std::vector<std::string>{"Badge", "Glow"}));
  EXPECT_EQ(check.plainSquares, (std::vector<std::string>{"Box", "Thing"}));
  EXPECT_EQ(check.Summary(),
            "shown, top first: Popup, Hud; cut off: Badge, Glow; plain squares: Box, Thing");

  // A notch takes the top 60 px: a part that fitted the screen is cut off by it.
  world.GetScreen().SetSafeArea({0, 0, 400, 740});
  popup.SetActive(false);
  const InterfaceCheck hudOnly = InterfaceCheck::Of(world);
  EXPECT_EQ(hudOnly.Summary(), "shown, top first: Hud; cut off: Panel; plain squares: Thing");
}

// A window's shade over the whole screen hides what lies beneath from the reading; a
// faint one does not.
TEST_F(InterfaceCheckTest, WhatAShadeCoversIsNotRead) {
  engine::GameObject& hud = Canvas("Hud", 10);
  Part("Thing", hud, {0, 0}, {50, 50});
  engine::GameObject& window = Canvas("Window", 20);
  engine::Image& shade = Part("Shade", window, {0, 0}, {400, 800});
  shade.SetSprite("pixel");
  shade.SetColor(engine::Color{0.1f, 0.1f, 0.2f, 0.8f});
  Part("Card", window, {0, 0}, {200, 200}).SetSprite("button");
  EXPECT_EQ(InterfaceCheck::Of(world).Summary(),
            "shown, top first: Window; cut off: none; plain squares: none");

  shade.SetColor(engine::Color{0.1f, 0.1f, 0.2f, 0.2f});
  EXPECT_EQ(InterfaceCheck::Of(world).Summary(),
            "shown, top first: Window, Hud; cut off: none; plain squares: Thing");
}

TEST_F(InterfaceCheckTest, NothingDrawnSaysSo) {
  Canvas("Empty", 5);
  EXPECT_EQ(InterfaceCheck::Of(world).Summary(), "no interface drawn");
}

}  // namespace
}  // namespace render
