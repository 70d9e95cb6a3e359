#pragma once

#include <optional>
#include <vector>

#include "app/bot_quests.h"
#include "app/bot_view.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace core::mvvm::view_models::unity_image {
class BindImageClick;
}
namespace modules::progression {
class ModelLevelProgressionTab;
class UiUpgradeTriggerCard;
}  // namespace modules::progression

namespace bistro::app {

// The bot's use of the venue's menus, through taps as a person would: it closes the
// new-product popup, buys from the upgrade window a pad opened, and opens the progression
// window when its badge shows that something can be bought, to buy the cheapest card there
// when that costs no more than the cheapest pad it could walk to. Without something to buy
// it closes the window and leaves it shut for a while.
class BotMenus {
 public:
  // Seconds the progression window stays shut after a visit that bought nothing.
  static constexpr double kIdleSeconds = 20.0;

  // Where to tap now, if a menu wants a tap.
  std::optional<engine::Vec2> Look(engine::World& world, const BotView& view,
                                   const BotQuests::Advice& quest, double now);

 private:
  // Looks (a tap every other look) at one spot before the menus are left alone.
  static constexpr int kSameTaps = 12;

  std::optional<engine::Vec2> Want(engine::World& world, const BotView& view,
                                   const BotQuests::Advice& quest, double now);
  std::optional<engine::Vec2> InProgressionWindow(const BotView& view, double now);
  // The centre of the first shown button under `root` that emits `command`; with
  // `smallest` the smallest such button.
  std::optional<engine::Vec2> Button(const engine::GameObject& root, const char* command,
                                     bool smallest = false);

  // Buffers kept between looks.
  std::vector<core::mvvm::view_models::unity_image::BindImageClick*> clicks_;
  std::vector<modules::progression::UiUpgradeTriggerCard*> upgradeCards_;
  std::vector<modules::progression::ModelLevelProgressionTab*> tabs_;
  std::vector<const void*> tabsSeen_;
  double shutUntil_ = -1.0;
  double ignoreUntil_ = -1.0;
  std::optional<engine::Vec2> lastTap_;
  int sameTaps_ = 0;
  bool bought_ = false;
  bool opening_ = false;  // the last look asked to open the progression window
};

}  // namespace bistro::app
