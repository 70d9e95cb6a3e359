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
namespace modules::quest_queue {
class QuestUpgradeUI;
}

namespace bistro::app {

// The bot's use of the venue's menus, through taps as a person would: it closes the
// new-product popup, buys one level at a time from the upgrade window a pad opened (and
// closes it when it cannot pay), follows a quest through the progression window (open it,
// pick its tab, buy its card) and closes a progression window left open.
class BotMenus {
 public:
  // Seconds the menus are left alone once a tap did nothing.
  static constexpr double kIdleSeconds = 20.0;

  // Where to tap now, if a menu wants a tap.
  std::optional<engine::Vec2> Look(engine::World& world, const BotView& view,
                                   const BotQuests::Advice& quest, double now);

 private:
  // Looks (a tap every other look) at one spot before the menus are left alone.
  static constexpr int kSameTaps = 12;

  std::optional<engine::Vec2> Want(engine::World& world, const BotView& view,
                                   const BotQuests::Advice& quest, double now);
  // The tap that takes `quest` its next step through the progression window.
  std::optional<engine::Vec2> FollowMenuQuest(modules::quest_queue::QuestUpgradeUI& quest);
  // The centre of the first shown button under `root` that emits `command`; with
  // `smallest` the smallest such button.
  std::optional<engine::Vec2> Button(const engine::GameObject& root, const char* command,
                                     bool smallest = false);

  // Buffers kept between looks.
  std::vector<core::mvvm::view_models::unity_image::BindImageClick*> clicks_;
  std::vector<modules::progression::UiUpgradeTriggerCard*> upgradeCards_;
  std::vector<modules::progression::ModelLevelProgressionTab*> tabs_;
  double ignoreUntil_ = -1.0;
  std::optional<engine::Vec2> lastTap_;
  int sameTaps_ = 0;
};

}  // namespace bistro::app
