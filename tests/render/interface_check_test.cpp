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

TEST_F(InterfaceCheckTest, TheTopCanvasNamesItsPartsPastTheSafeAreaAndItsFlatSquares) {
  engine::GameObject& hud = Canvas("Hud", 10);
  Part("Thing", hud, {0, 0}, {50, 50});
  Part("Panel", hud, {0, 320}, {100, 100});
  engine::GameObject& popup = Canvas("Popup", 20);
  Part("Badge", popup, {0, 400}, {100, 100});  // reaches 50 px above the top
  Part("Box", popup, {0, 0}, {100, 100});      // a name that says no picture
  Part("Icon", popup, {0, -100}, {60, 60}).SetSprite("coin");
  Part("Glow", popup, {190, 0}, {40, 40});  // 10 px past the right edge

  const InterfaceCheck check = InterfaceCheck::Of(world);
  EXPECT_EQ(check.topCanvas, "Popup");
  EXPECT_EQ(check.cutOff, (std::vector<std::string>{"Badge", "Glow"}));
  EXPECT_EQ(check.plainSquares, std::vector<std::string>{"Box"});
  EXPECT_EQ(check.Summary(), "Popup on top; cut off: Badge, Glow; plain squares: Box");

  // A notch takes the top 60 px: a part that fitted the screen is cut off by it.
  world.GetScreen().SetSafeArea({0, 0, 400, 740});
  popup.SetActive(false);
  const InterfaceCheck hudOnly = InterfaceCheck::Of(world);
  EXPECT_EQ(hudOnly.Summary(), "Hud on top; cut off: Panel; plain squares: Thing");
}

TEST_F(InterfaceCheckTest, NothingDrawnSaysSo) {
  Canvas("Empty", 5);
  EXPECT_EQ(InterfaceCheck::Of(world).Summary(), "no interface drawn");
}

}  // namespace
}  // namespace render
