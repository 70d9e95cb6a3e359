/*
 * Boots the shipped content once in a GameHost and then, at each of three window sizes, plays the
 * celebration until its Collect button can be pressed. The layout is read from what the canvas
 * collector would draw: the named parts must lie inside the window, have some area and keep apart,
 * and the header's ink must miss the other screen canvases. Every round ends by collecting, so
 * that the next size starts from a celebration that is no longer in progress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/game_host.h"
#include "app/paths.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/new_level_ui/ui_collect_button.h"
#include "modules/new_level_ui/ui_new_level_animation.h"
#include "render/canvas_collector.h"
#include "render/font_atlas.h"
#include "render/ui_geometry.h"
#include "render/world_presenter.h"
#include "tests/support/describe_rect.h"
#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

using core::dependency_management::KelLocator;
using modules::level_management::manager::ServiceSceneManager;
using modules::new_level_ui::UiNewLevelAnimation;

struct WindowSize {
  int width;
  int height;
};

// The parts a player reads during the celebration, by the name of what draws them.
constexpr std::array<const char*, 4> kParts = {"Badge", "Header", "Front", "Collect"};

// The shipped cafe with its celebration played to the Collect button, at the smallest, a
// middling and the largest phone window; the window is resized between celebrations, as a
// player turning or resizing it would.
TEST(CelebrationLayoutTest, EveryPartStaysOnScreenAndApartAtEveryWindowSize) {
  std::string fontProblem;
  const std::optional<render::FontAtlas> font = render::FontAtlas::Load(
      render::WorldPresenter::FontFile(), render::WorldPresenter::kFontPixels, fontProblem);
  if (!font) GTEST_SKIP() << "no font to measure the header with: " << fontProblem;
  // Declared before the host and so destroyed after it, as the host's save file lies in this
  // directory.
  const test_support::ScratchDir dir;
  RunOptions options;
  options.contentDir = DefaultContentDir().string();
  options.saveFile = (dir.Path() / "save.db").string();
  GameHost host(options);
  std::vector<std::string> errors;
  ASSERT_TRUE(host.Start(errors)) << (errors.empty() ? "" : errors.front());
  const auto frames = [&host](int count) {
    for (int i = 0; i < count; ++i) host.Frame(1.0f / 60.0f);
  };
  // Waits at most 3600 frames, one minute of game time at 60 frames a second. The manager is
  // looked up again on every pass because it may not exist yet during the first frames. Reaching
  // the limit does not fail here.
  for (int i = 0; i < 3600; ++i) {
    const auto* manager = KelLocator::Resolve<ServiceSceneManager>(true).Get();
    if (manager != nullptr && manager->Ready.Value()) break;
    frames(1);
  }

  for (const WindowSize size :
       {WindowSize{360, 640}, WindowSize{540, 1170}, WindowSize{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    host.World().GetScreen().SetSize(size.width, size.height);
    // Frames run between the resize and the start, so the world has already been updated at the
    // new size when the celebration begins.
    frames(2);
    UiNewLevelAnimation* celebration = UiNewLevelAnimation::Container().Resolve(true).Get();
    ASSERT_NE(celebration, nullptr);
    celebration->StartAnimation();
    const modules::new_level_ui::UiCollectButton* button =
        celebration->_references._collectButton.Get();
    ASSERT_NE(button, nullptr);
    // Gives up after 1200 frames, 20 seconds of game time, so a button that stays disabled ends in
    // the assert below and not in an endless loop.
    for (int i = 0; i < 60 * 20 && !button->Interactable.Value(); ++i) frames(1);
    ASSERT_TRUE(button->Interactable.Value()) << "the Collect button never became ready";
    // Let the button finish sliding in.
    frames(60);

    // The celebration's canvas is drawn last: the last draw of a name is its part.
    std::map<std::string, engine::Rect> parts;
    for (const render::UiDraw& draw : render::CanvasCollector().Collect(host.World())) {
      parts[draw.objectName] = draw.rect;
    }
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(size.width),
                              static_cast<float>(size.height)};
    for (std::size_t a = 0; a < kParts.size(); ++a) {
      ASSERT_TRUE(parts.contains(kParts[a])) << kParts[a] << " is not drawn";
      const engine::Rect& r = parts[kParts[a]];
      EXPECT_GE(r.x, screen.x) << kParts[a] << " " << test_support::DescribeRect(r);
      EXPECT_GE(r.y, screen.y) << kParts[a] << " " << test_support::DescribeRect(r);
      EXPECT_LE(r.x + r.width, screen.width) << kParts[a] << " " << test_support::DescribeRect(r);
      EXPECT_LE(r.y + r.height, screen.height) << kParts[a] << " " << test_support::DescribeRect(r);
      // A part shrunk to nothing would pass the four border checks and overlap nothing, so it has
      // to be caught by its area.
      EXPECT_GT(r.width * r.height, 0.0f) << kParts[a];
      // Comparing a part with the ones before it covers each pair once: four parts give 0 + 1 + 2
      // + 3 = 6 pairs. The earlier parts have already been asserted to exist.
      for (std::size_t b = 0; b < a; ++b) {
        // Parts may touch: where one ends at x = 100 and the next begins there, the overlap is 0
        // wide. The exact comparison relies on Intersect giving zero area for parts that lie
        // apart.
        const engine::Rect overlap = render::Intersect(r, parts[kParts[b]]);
        EXPECT_EQ(overlap.width * overlap.height, 0.0f)
            << kParts[a] << " " << test_support::DescribeRect(r) << " overlaps " << kParts[b] << " "
            << test_support::DescribeRect(parts[kParts[b]]);
      }
    }

    // The header's letters stand clear of the panels of the screen beneath (the quest
    // card, the level bar, the corner buttons), which the shade dims but still shows.
    const render::CanvasCollector collector;
    // The header is measured by the ink of its laid-out letters, since the rectangle of a text
    // draw can be larger than the letters in it. If several text draws bear the name, the last one
    // counts.
    std::optional<engine::Rect> header;
    for (const render::UiDraw& draw : collector.Collect(host.World())) {
      if (draw.objectName == "Header" && draw.kind == render::UiDraw::Kind::kText) {
        header = render::InkBounds(render::LayoutDraw(draw, *font));
      }
    }
    ASSERT_TRUE(header.has_value()) << "the header is not drawn";
    // World-space canvases are left out, as they have no fixed place on the screen and the
    // collector below gets no projector. The celebration's own canvas is left out because it holds
    // the header, which would overlap itself.
    for (const engine::Canvas* canvas : collector.RootCanvases(host.World())) {
      if (canvas->GetRenderMode() == engine::RenderMode::kWorldSpace ||
          canvas->Owner().Name() == "Celebration") {
        continue;
      }
      std::vector<render::UiDraw> beneath;
      collector.CollectCanvas(*canvas, nullptr, beneath);
      for (const render::UiDraw& draw : beneath) {
        const engine::Rect overlap = render::Intersect(*header, draw.rect);
        EXPECT_EQ(overlap.width * overlap.height, 0.0f)
            << "the header " << test_support::DescribeRect(*header) << " overlaps "
            << canvas->Owner().Name() << "'s " << draw.objectName << " "
            << test_support::DescribeRect(draw.rect);
      }
    }

    // Collecting brings the celebration to its end, which has to happen before StartAnimation is
    // called for the next size. The wait is limited to 600 frames, ten seconds of game time.
    celebration->StartCollectAnimation();
    for (int i = 0; i < 60 * 10 && celebration->IsInProgress(); ++i) frames(1);
    ASSERT_FALSE(celebration->IsInProgress()) << "the celebration never finished";
  }
}

}  // namespace
}  // namespace bistro::app
