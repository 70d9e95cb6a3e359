/*
 * Boots the cafe and works its settings window by taps and drags. Tap finds an object under the
 * settings canvas and presses its middle, Frames carries the bot's hands into the game frame by
 * frame, and Drawn tells what the canvases then show. One test opens the window, flips a toggle
 * and closes it in two ways; the other checks that a drag moves the character only once the window
 * is closed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/bot_hands.h"
#include "core/mvvm/bindings/sounds/model_bool_setting_toggle.h"
#include "engine/objects/game_object.h"
#include "engine/ui/rect_transform.h"
#include "modules/player/model_player.h"
#include "render/canvas_collector.h"
#include "tests/support/ready_cafe.h"

namespace bistro::app {
namespace {

// The shipped cafe, booted to the moment a player first sees it.
class SettingsWindowTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test's body from running, so the tests use settings_ without
  // checking it.
  void SetUp() override {
    ASSERT_TRUE(cafe_.Ok()) << cafe_.Error();
    settings_ = cafe_.World().Find("Settings");
    ASSERT_NE(settings_, nullptr);
  }

  // The hands are applied before every single frame; calling cafe_.Frames(count) directly would
  // leave a tap or drag unapplied.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      hands_.Apply(cafe_.World());
      cafe_.Frames(1);
    }
  }

  // Taps the middle of an object of the settings canvas, as a finger would.
  void Tap(const char* path) {
    engine::GameObject* object = settings_->FindByPath(path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
    hands_.Tap({r.x + r.width / 2, r.y + r.height / 2});
    Frames(3);
  }

  bool WindowShown() const { return settings_->FindChild("Window")->ActiveInHierarchy(); }

  // What the canvases draw, by the name of the object that draws it.
  std::map<std::string, engine::Rect> Drawn() {
    // Only images are kept, and of several objects with the same name the last one drawn wins.
    std::map<std::string, engine::Rect> drawn;
    for (const render::UiDraw& draw : render::CanvasCollector().Collect(cafe_.World())) {
      if (draw.kind == render::UiDraw::Kind::kImage) drawn[draw.objectName] = draw.rect;
    }
    return drawn;
  }

  // Shared edges count as inside.
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
  }

  test_support::ReadyCafe cafe_;
  BotHands hands_;
  // Points into the world that cafe_ owns.
  engine::GameObject* settings_ = nullptr;
};

TEST_F(SettingsWindowTest, TheTogglesWaitBehindTheGearInsideTheWindow) {
  // The venue's screen shows the gear, not the toggles.
  std::map<std::string, engine::Rect> drawn = Drawn();
  EXPECT_TRUE(drawn.contains("Gear"));
  for (const char* toggle : {"Sound", "Music", "Vibration"}) EXPECT_FALSE(drawn.contains(toggle));
  EXPECT_FALSE(WindowShown());

  Tap("Gear");
  ASSERT_TRUE(WindowShown());
  drawn = Drawn();
  ASSERT_TRUE(drawn.contains("Panel"));
  const engine::Rect panel = drawn["Panel"];
  std::vector<engine::Rect> toggles;
  for (const char* toggle : {"Sound", "Music", "Vibration"}) {
    ASSERT_TRUE(drawn.contains(toggle)) << toggle;
    EXPECT_TRUE(Inside(drawn[toggle], panel)) << toggle << " lies outside the window";
    toggles.push_back(drawn[toggle]);
  }
  // Takes each pair once: 1 with 0, then 2 with 0 and 1. Toggles that merely touch have an overlap
  // of no area and pass.
  for (std::size_t a = 0; a < toggles.size(); ++a) {
    for (std::size_t b = 0; b < a; ++b) {
      const engine::Rect overlap = render::Intersect(toggles[a], toggles[b]);
      EXPECT_EQ(overlap.width * overlap.height, 0.0f) << "toggles " << a << " and " << b;
    }
  }

  // A tap on a toggle turns its setting over.
  auto* sound = settings_->FindByPath("Window/Panel/Sound")
                    ->GetComponent<core::mvvm::bindings::sounds::ModelBoolSettingToggle>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->Value(), nullptr);
  const bool before = sound->Value()->Value();
  Tap("Window/Panel/Sound");
  EXPECT_NE(sound->Value()->Value(), before);
  EXPECT_TRUE(WindowShown());

  Tap("Window/Panel/Close");
  EXPECT_FALSE(WindowShown());
  // Open again, a tap beside the panel shuts it too.
  Tap("Gear");
  ASSERT_TRUE(WindowShown());
  // Halfway between the screen's y = 0 edge and the panel, using the panel's place from the first
  // opening: a panel at y = 300 is tapped beside at 150.
  hands_.Tap({panel.x + panel.width / 2, panel.y / 2});
  Frames(3);
  EXPECT_FALSE(WindowShown());
}

TEST_F(SettingsWindowTest, TheCharacterStandsStillWhileTheWindowIsOpen) {
  auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get();
  ASSERT_NE(player, nullptr);
  const auto position = [player] { return player->Tf().Position(); };

  Tap("Gear");
  ASSERT_TRUE(WindowShown());
  const engine::Vec3 start = position();
  hands_.Walk({1.0f, 0.0f});
  Frames(60);
  hands_.Stop();
  // Lets the released drag reach the game before the next tap.
  Frames(2);
  EXPECT_NEAR(glm::distance(position(), start), 0.0f, 0.05f);

  Tap("Window/Panel/Close");
  ASSERT_FALSE(WindowShown());
  // Closed, the same drag walks.
  hands_.Walk({1.0f, 0.0f});
  Frames(60);
  // Measured from the same start as before, where the open window allowed no more than 0.05.
  EXPECT_GT(glm::distance(position(), start), 1.0f);
}

}  // namespace
}  // namespace bistro::app
