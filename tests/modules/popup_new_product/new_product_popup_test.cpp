#include "modules/popup_new_product/new_product_popup_invoker.h"

#include <gtest/gtest.h>

#include <memory>

#include "modules/progression/nodes/progression_building.h"
#include "tests/modules/progression/pad_fixture.h"

namespace modules::popup_new_product {
namespace {

using progression::testing::PadAssets;
using progression::testing::PadWorld;

// A venue with the popup and one station whose node is the fixture's kitchen; a second
// venue over the same assets is a restart.
struct Venue {
  // `builtLevel` above 0 builds the station before the venue's first frame.
  explicit Venue(PadAssets& assets, int builtLevel = 0) : w(assets) {
    if (builtLevel > 0) assets.kitchen->SetLevel(builtLevel, false);
    engine::GameObject& ui = w.world->CreateObject("Popup");
    popup = &ui.AddComponent<ModelPopupNewProduct>();
    engine::GameObject& station = w.world->CreateObject("Grill");
    station.SetActive(false);
    station.AddComponent<progression::ProgressionBuilding>().node =
        engine::Handle<progression::ProgressionNode>(assets.kitchen.get());
    station.AddComponent<NewProductPopupInvoker>().popupContent = {{"burger"}, "CHEESEBURGER"};
    station.SetActive(true);
    w.Frames(1);
  }
  PadWorld w;
  ModelPopupNewProduct* popup = nullptr;
};

TEST(NewProductPopupTest, ShowsTheFirstTimeTheStationIsBuiltAndNeverAgain) {
  PadAssets assets;
  {
    Venue venue(assets);
    EXPECT_FALSE(venue.popup->Visible.Value());  // level 0: not built yet
    assets.kitchen->Upgrade(false);
    EXPECT_TRUE(venue.popup->Visible.Value());
    EXPECT_EQ(venue.popup->Label.Value(), "CHEESEBURGER");
    EXPECT_EQ(venue.popup->Icon.Value().name, "burger");
    venue.popup->BtnClose.Emit();
    EXPECT_FALSE(venue.popup->Visible.Value());
    assets.kitchen->Upgrade(false);
    EXPECT_FALSE(venue.popup->Visible.Value());
  }
  // The restart finds the flag stored under the node's guid.
  EXPECT_EQ(assets.prefs.GetInt("kitchen-guid_popup_used", 0), 1);
  Venue again(assets);
  EXPECT_FALSE(again.popup->Visible.Value());
}

TEST(NewProductPopupTest, AStationBuiltAtTheFirstStartShowsAtOnce) {
  PadAssets assets;
  Venue venue(assets, 1);
  EXPECT_TRUE(venue.popup->Visible.Value());
}

}  // namespace
}  // namespace modules::popup_new_product
