#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bot_hands.h"
#include "app/game_host.h"
#include "app/paths.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "render/canvas_collector.h"
#include "render/font_atlas.h"
#include "render/interface_check.h"
#include "render/ui_geometry.h"
#include "render/world_presenter.h"
#include "tests/support/describe_rect.h"
#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

using core::dependency_management::KelLocator;
using modules::level_management::manager::ServiceSceneManager;

constexpr const char* kGiftKey = "action_time_3f1c9a7e52d04b8e9a6c1d2e7b8f0a41";
constexpr const char* kCafeMoney = "__inventory_1793d35ebb814943e490d87aa91ad2f2";

// The shipped cafe on one save, started as often as a test likes, each start as long after
// the last one as it says.
class DailyGiftTest : public ::testing::Test {
 protected:
  void Boot(double awaySeconds = 0.0) {
    host_.reset();
    RunOptions options;
    options.contentDir = DefaultContentDir().string();
    options.saveFile = (dir_.Path() / "save.db").string();
    options.awaySeconds = awaySeconds;
    host_ = std::make_unique<GameHost>(options);
    std::vector<std::string> errors;
    ASSERT_TRUE(host_->Start(errors)) << (errors.empty() ? "" : errors.front());
    for (int i = 0; i < 3600; ++i) {
      const auto* manager = KelLocator::Resolve<ServiceSceneManager>(true).Get();
      if (manager != nullptr && manager->Ready.Value()) break;
      Frames(1);
    }
    engine::GameObject* hud = host_->World().Find("Hud");
    ASSERT_NE(hud, nullptr);
    gift_ = hud->FindByPath("DailyGift");
    ASSERT_NE(gift_, nullptr);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      hands_.Apply(host_->World());
      host_->Frame(1.0f / 60.0f);
    }
  }
  // Taps the gift as a finger would.
  void TapGift() {
    const engine::Rect r = gift_->GetComponent<engine::RectTransform>()->ScreenRect();
    hands_.Tap({r.x + r.width / 2, r.y + r.height / 2});
    Frames(3);
  }
  bool Ready() const { return gift_->FindChild("Button")->ActiveInHierarchy(); }
  std::string Countdown() const {
    const engine::GameObject* remaining = gift_->FindChild("Remaining");
    if (!remaining->ActiveInHierarchy()) return "(hidden)";
    return remaining->GetComponent<engine::TextLabel>()->Text();
  }
  int Money() const { return host_->World().GetPrefs().GetInt(kCafeMoney, 0); }

  test_support::ScratchDir dir_;
  std::unique_ptr<GameHost> host_;
  BotHands hands_;
  engine::GameObject* gift_ = nullptr;
};

TEST_F(DailyGiftTest, ATapPaysTheCafesGiftAndTheCountdownRunsOnAcrossRestarts) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_TRUE(Ready()) << "a new player's gift is ready";
  const int before = Money();
  TapGift();
  EXPECT_EQ(Money(), before + 200);
  EXPECT_FALSE(Ready());
  EXPECT_EQ(Countdown(), "23:59:59");
  EXPECT_TRUE(host_->World().GetPrefs().HasKey(kGiftKey));
  TapGift();
  EXPECT_EQ(Money(), before + 200) << "once a day";

  ASSERT_NO_FATAL_FAILURE(Boot(2 * 3600.0));  // closed for two hours
  Frames(2);
  EXPECT_FALSE(Ready());
  // The clock starts from the true time, so the real seconds between the two starts count
  // too: a sanitized boot on a busy machine can take well over ten of them.
  EXPECT_THAT(Countdown(), ::testing::MatchesRegex("21:5[89]:[0-5][0-9]"));

  ASSERT_NO_FATAL_FAILURE(Boot(25 * 3600.0));  // a clock put forward past the day
  Frames(2);
  EXPECT_TRUE(Ready());
  EXPECT_EQ(Countdown(), "(hidden)");
  const int later = Money();
  TapGift();
  EXPECT_EQ(Money(), later + 200);
}

// The corner buttons in plain play at the smallest, a middling and the largest phone window,
// with the gift ready and then counting down: nothing is cut off by the screen's edge, and
// each countdown (the gift's and the offer's) is drawn whole on a tag of its own, never
// loose over the venue.
TEST_F(DailyGiftTest, TheGiftAndTheCountdownsStayWholeOnTheScreenAtEveryPhoneSize) {
  std::string fontProblem;
  const std::optional<render::FontAtlas> font = render::FontAtlas::Load(
      render::WorldPresenter::FontFile(), render::WorldPresenter::kFontPixels, fontProblem);
  if (!font) GTEST_SKIP() << "no font to measure the countdowns with: " << fontProblem;
  ASSERT_NO_FATAL_FAILURE(Boot());
  for (const bool taken : {false, true}) {
    if (taken) TapGift();
    ASSERT_EQ(Ready(), !taken);
    for (const auto& [width, height] : {std::pair{360, 640}, {540, 1170}, {1080, 2340}}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) +
                   (taken ? ", gift taken" : ", gift ready"));
      host_->World().GetScreen().SetSize(width, height);
      Frames(2);
      const render::InterfaceCheck check = render::InterfaceCheck::Of(host_->World());
      ASSERT_FALSE(check.shown.empty());
      EXPECT_EQ(check.shown.front(), "Settings") << "no window is open: the gear is on top";
      EXPECT_TRUE(check.cutOff.empty()) << check.Summary();
      EXPECT_TRUE(check.plainSquares.empty()) << check.Summary();

      int countdowns = 0;
      std::optional<engine::Rect> tag;
      for (const render::UiDraw& draw : render::CanvasCollector().Collect(host_->World())) {
        if (draw.objectName != "Remaining") continue;
        if (draw.kind == render::UiDraw::Kind::kImage) {
          tag = draw.rect;
          continue;
        }
        ++countdowns;
        ASSERT_TRUE(tag.has_value()) << "\"" << draw.text << "\" is drawn without a tag";
        const render::TextBlock block = render::LayoutDraw(draw, *font);
        for (const render::PlacedGlyph& glyph : block.glyphs) {
          EXPECT_NEAR(render::Intersect(glyph.rect, *tag).width, glyph.rect.width, 0.01f)
              << "\"" << draw.text << "\" runs off its tag " << test_support::DescribeRect(*tag);
        }
        tag.reset();
      }
      EXPECT_EQ(countdowns, taken ? 2 : 1) << "the offer's countdown, and the gift's once taken";
    }
  }
}

}  // namespace
}  // namespace bistro::app
