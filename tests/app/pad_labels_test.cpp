#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/mvvm/a_binding.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/ui/text_label.h"
#include "modules/player/model_player.h"
#include "render/canvas_collector.h"
#include "render/font_atlas.h"
#include "render/scene_collector.h"
#include "render/ui_geometry.h"
#include "render/world_presenter.h"
#include "tests/support/describe_rect.h"
#include "tests/support/grown_venue.h"
#include "tests/support/ready_cafe.h"

namespace bistro::app {
namespace {

// The smallest text a player reads on a phone's screen 1170 pixels tall.
constexpr float kLegiblePixels = 14.0f;
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

struct Venue {
  const char* name;
  int index;
  const char* folder;
  // Every pad's step bought: the camera backs off to fit the built venue and the labels
  // are drawn their smallest.
  bool grown;
};

struct Label {
  std::string text;
  std::string pad;
  engine::Rect rect;
};

class PadLabelsTest : public ::testing::TestWithParam<Venue> {
 protected:
  static std::function<void(engine::Prefs&)> Save(const Venue& venue) {
    if (!venue.grown) return {};
    return [venue](engine::Prefs& prefs) {
      test_support::StoreGrownVenue(prefs, venue.folder);
      // Past the tutorial, whose camera moves would otherwise come between.
      prefs.SetInt(
          test_support::NodeKey(std::string("assets/") + venue.folder + "/nodes/quest_step.json"),
          15);
    };
  }

  // The pads' titles and prices drawn on the screen now, where they are drawn.
  static std::vector<Label> DrawnLabels(const engine::World& world, const render::FontAtlas& font) {
    const render::SceneFrame scene =
        render::SceneCollector().Collect(world, static_cast<float>(kWidth) / kHeight);
    const render::ScreenProjector projector{scene.view.projection * scene.view.view,
                                            {kWidth, kHeight}};
    const engine::Rect screen{0.0f, 0.0f, kWidth, kHeight};
    std::vector<Label> labels;
    for (const render::UiDraw& draw : render::CanvasCollector().Collect(world, &projector)) {
      if (draw.kind != render::UiDraw::Kind::kText) continue;
      if (draw.objectName != "Title" && draw.objectName != "Price" &&
          draw.objectName != "PriceOutOfReach") {
        continue;
      }
      const render::TextBlock block = render::LayoutDraw(draw, font);
      if (block.glyphs.empty()) continue;
      const engine::Rect rect = render::InkBounds(block);
      // What lies off the screen is read once the camera comes to it.
      if (render::Intersect(rect, screen).width <= 0.0f) continue;
      EXPECT_GE(render::FitDraw(draw, font).pixels, kLegiblePixels)
          << draw.objectName << " \"" << draw.text << "\" is drawn "
          << render::FitDraw(draw, font).pixels << " px tall";
      labels.push_back({draw.text, draw.objectName, rect});
    }
    return labels;
  }

  static void ExpectApart(const std::vector<Label>& labels) {
    for (std::size_t a = 0; a < labels.size(); ++a) {
      for (std::size_t b = 0; b < a; ++b) {
        const engine::Rect overlap = render::Intersect(labels[a].rect, labels[b].rect);
        EXPECT_EQ(overlap.width * overlap.height, 0.0f)
            << '"' << labels[a].text << "\" " << test_support::DescribeRect(labels[a].rect)
            << " overlaps \"" << labels[b].text << "\" "
            << test_support::DescribeRect(labels[b].rect);
      }
    }
  }
};

// A shipped venue at a phone's window size with every pad shown at once, as it never is in
// play: the worst case for crowded titles. Wherever the character stands (at the start and
// on each pad) the camera follows, and every title and price on the screen is drawn at
// least legibly tall, none overlapping another.
TEST_P(PadLabelsTest, EveryTitleAndPriceIsLegibleAndApartWhereverTheCameraIs) {
  const Venue venue = GetParam();
  std::string fontProblem;
  const std::optional<render::FontAtlas> font = render::FontAtlas::Load(
      render::WorldPresenter::FontFile(), render::WorldPresenter::kFontPixels, fontProblem);
  if (!font) GTEST_SKIP() << "no font to measure the labels with: " << fontProblem;

  test_support::ReadyCafe game(venue.index, Save(venue));
  ASSERT_TRUE(game.Ok()) << game.Error();
  game.World().GetScreen().SetSize(kWidth, kHeight);
  game.Frames(2);
  engine::GameObject* pads = game.World().Find("Pads");
  ASSERT_NE(pads, nullptr);
  ASSERT_GE(pads->ChildCount(), 8u);

  std::vector<engine::Vec3> stands;
  std::set<std::string> padTitles;
  for (std::size_t i = 0; i < pads->ChildCount(); ++i) {
    engine::GameObject& pad = pads->Child(i);
    std::vector<core::mvvm::ABinding*> bindings;
    pad.GetComponentsInChildren(bindings, true);
    for (core::mvvm::ABinding* binding : bindings) {
      EXPECT_TRUE(binding->IsValid())
          << pad.Name() << ": " << binding->Owner().Name() << " binds no " << binding->property;
    }
    engine::GameObject* shown = pad.FindByPath("Shown");
    ASSERT_NE(shown, nullptr) << pad.Name();
    shown->SetActive(true);
    stands.push_back(pad.Tf().Position());
    const engine::GameObject* title = shown->FindByPath("Labels/Title");
    ASSERT_NE(title, nullptr) << pad.Name();
    const auto* label = title->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr) << pad.Name();
    if (!label->Text().empty()) padTitles.insert(label->Text());
  }
  auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get();
  ASSERT_NE(player, nullptr);
  auto* agent = player->Owner().GetComponent<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);

  std::set<std::string> titles;
  // The camera settles on the built venue, and the labels turn to it within a rebuild of
  // the billboards.
  game.Frames(180);
  for (std::size_t stand = 0; stand <= stands.size(); ++stand) {
    SCOPED_TRACE(stand == 0 ? std::string("at the start") : "on " + pads->Child(stand - 1).Name());
    if (stand > 0) {
      // Beside the pad, so that standing there buys nothing.
      agent->Warp(stands[stand - 1] + engine::Vec3(0.0f, 0.0f, 1.2f));
      game.Frames(120);
    }
    const std::vector<Label> labels = DrawnLabels(game.World(), *font);
    for (const Label& label : labels) {
      if (label.pad == "Title") titles.insert(label.text);
    }
    ExpectApart(labels);
  }
  // Every pad's title came on the screen somewhere, so every one was measured.
  ASSERT_GE(padTitles.size(), 8u);
  for (const std::string& title : padTitles) {
    EXPECT_TRUE(titles.contains(title)) << '"' << title << "\" was never on the screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Venues, PadLabelsTest,
                         ::testing::Values(Venue{"CafeAtTheStart", 0, "cafe", false},
                                           Venue{"CafeGrown", 0, "cafe", true},
                                           Venue{"EateryAtTheStart", 1, "eatery", false},
                                           Venue{"EateryGrown", 1, "eatery", true}),
                         [](const ::testing::TestParamInfo<Venue>& venue) {
                           return std::string(venue.param.name);
                         });

}  // namespace
}  // namespace bistro::app
