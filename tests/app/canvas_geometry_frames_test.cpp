/*
 * Plays 240 frames of a grown cafe with the bot and, after each frame, turns the collected canvas
 * draws into triangles twice: through one UiGeometry that lives for the whole test and through a
 * new one made for that frame. The two results must agree exactly in batches, textures, clips and
 * vertices. The label texts are gathered on the way, because the comparison would prove little if
 * the labels stood still or were laid out anew each time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/bot.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"
#include "render/canvas_collector.h"
#include "render/font_atlas.h"
#include "render/scene_collector.h"
#include "render/ui_geometry.h"
#include "render/world_presenter.h"
#include "tests/support/grown_venue.h"
#include "tests/support/ready_cafe.h"

namespace bistro::app {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

// The window keeps the canvases' elements, triangles and label layouts from frame to
// frame; while the bot plays the grown cafe, money counts, countdowns tick and the camera
// follows, and every frame's triangles must still be exactly those made from scratch.
TEST(CanvasGeometryFramesTest, KeptGeometryMatchesFreshGeometryEveryFrameOfPlay) {
  std::string fontProblem;
  const std::optional<render::FontAtlas> font = render::FontAtlas::Load(
      render::WorldPresenter::FontFile(), render::WorldPresenter::kFontPixels, fontProblem);
  if (!font) GTEST_SKIP() << "no font to lay the labels out with: " << fontProblem;
  test_support::ReadyCafe game(
      0, [](engine::Prefs& prefs) { test_support::StoreGrownVenue(prefs, "cafe"); });
  ASSERT_TRUE(game.Ok()) << game.Error();
  game.World().GetScreen().SetSize(kWidth, kHeight);

  Bot bot;
  const render::SceneCollector scenes;
  const render::CanvasCollector canvases;
  // Declared outside the loop so that it carries its state from frame to frame. It is given a
  // pointer into `font`, which must therefore outlive it.
  render::UiGeometry kept(&*font);
  std::vector<render::UiDraw> draws;
  std::vector<render::UiBatch> batches;
  std::size_t labelsDrawn = 0;
  std::string previousTexts;
  int framesWithNewText = 0;
  for (int frame = 0; frame < 240; ++frame) {
    {
      // The braces end the bot's scope on the world before the frame itself runs.
      const engine::World::Scope scope(game.World());
      bot.BeforeFrame(game.World());
    }
    game.Frames(1);
    // The factor 1.0f makes this a floating division, about 0.46; in whole numbers 1080 / 2340
    // would be 0.
    const render::SceneFrame scene = scenes.Collect(game.World(), 1.0f * kWidth / kHeight);
    const render::ScreenProjector projector{scene.view.projection * scene.view.view,
                                            {kWidth, kHeight}};
    canvases.Collect(game.World(), &projector, draws);
    kept.Build(draws, batches);
    // A temporary UiGeometry has seen no earlier frame, so its batches are the reference.
    const std::vector<render::UiBatch> fresh = render::UiGeometry(&*font).Build(draws);

    std::string texts;
    for (const render::UiDraw& draw : draws) {
      if (draw.kind != render::UiDraw::Kind::kText) continue;
      ++labelsDrawn;
      texts += draw.text + '\n';
    }
    // The first frame that shows text counts as well, since `previousTexts` starts empty. That is
    // why the check after the loop asks for more than 1.
    framesWithNewText += texts != previousTexts ? 1 : 0;
    previousTexts = texts;

    // The sizes are asserted, not merely expected, because the loops below index both lists by the
    // fresh one's length.
    ASSERT_EQ(batches.size(), fresh.size()) << "frame " << frame;
    for (std::size_t b = 0; b < fresh.size(); ++b) {
      ASSERT_EQ(batches[b].texture, fresh[b].texture) << "frame " << frame << ", batch " << b;
      ASSERT_EQ(batches[b].clip, fresh[b].clip) << "frame " << frame << ", batch " << b;
      ASSERT_EQ(batches[b].vertices.size(), fresh[b].vertices.size())
          << "frame " << frame << ", batch " << b;
      for (std::size_t v = 0; v < fresh[b].vertices.size(); ++v) {
        const render::UiVertex& got = batches[b].vertices[v];
        const render::UiVertex& want = fresh[b].vertices[v];
        ASSERT_TRUE(got.position == want.position && got.uv == want.uv && got.color == want.color)
            << "frame " << frame << ", batch " << b << ", vertex " << v;
      }
    }
  }
  // The frames did change what they read, and most labels were read from what was kept.
  EXPECT_GT(framesWithNewText, 1);
  ASSERT_NE(kept.Layouts(), nullptr);
  // Fewer than a quarter of the labels may have been laid out: for 4000 labels drawn, at most 999.
  EXPECT_LT(kept.Layouts()->LaidOut() * 4, labelsDrawn);
}

}  // namespace
}  // namespace bistro::app
