#pragma once

#include <optional>
#include <vector>

#include "app/bot_view.h"
#include "app/bot_window_or_walk.h"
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
class ModelProgressionWindow;
class ProgressionNode;
class UiUpgradeTriggerCard;
}  // namespace modules::progression
namespace modules::quest_queue {
class QuestUpgradeUI;
}

namespace bistro::app {

// The bot's use of the venue's menus, through taps as a person would: it closes the
// new-product popup, buys one level at a time from the upgrade window a pad opened (and
// closes it when it cannot pay), follows a quest through the progression window (open it,
// pick its tab, buy its card), buys from that window instead of walking to a pad when
// WindowOrWalk says the window is cheaper, and closes the window once done there.
class BotMenus {
 public:
  // Seconds the menus are left alone once a tap did nothing.
  static constexpr double kIdleSeconds = 20.0;

  // The pad the bot would walk to and buy next, how far it walks there, how fast and how
  // long it stands on it; no pad when it would buy none now.
  struct PadAhead {
    const BotView::Pad* pad = nullptr;
    float metres = 0.0f;
    float speed = 1.0f;
    double standSeconds = 0.0;
  };

  // Where to tap now, if a menu wants a tap.
  std::optional<engine::Vec2> Look(engine::World& world, const PadAhead& ahead, double now);

 private:
  // Looks (a tap every other look) at one spot before the menus are left alone.
  static constexpr int kSameTaps = 12;

  // A card of the progression window the bot has chosen to buy, until its node rises.
  struct Pick {
    const modules::progression::ProgressionNode* node = nullptr;
    int tab = 0;
    int level = 0;
  };

  std::optional<engine::Vec2> Want(engine::World& world, const PadAhead& ahead);
  // The card worth buying instead of walking to `ahead`'s pad, if any.
  std::optional<Pick> ChooseCard(modules::progression::ModelProgressionWindow& window,
                                 const PadAhead& ahead);
  // The tap that takes the window towards buying `node`'s card on tab `tab`.
  std::optional<engine::Vec2> FollowCard(modules::progression::ModelProgressionWindow& window,
                                         int tab,
                                         const modules::progression::ProgressionNode* node);
  // The centre of the first shown button under `root` that emits `command`; with
  // `smallest` the smallest such button.
  std::optional<engine::Vec2> Button(const engine::GameObject& root, const char* command,
                                     bool smallest = false);

  // Buffers kept between looks.
  std::vector<core::mvvm::view_models::unity_image::BindImageClick*> clicks_;
  std::vector<modules::progression::UiUpgradeTriggerCard*> upgradeCards_;
  std::vector<modules::progression::ModelLevelProgressionTab*> tabs_;
  std::optional<Pick> pick_;
  double ignoreUntil_ = -1.0;
  std::optional<engine::Vec2> lastTap_;
  int sameTaps_ = 0;
};

}  // namespace bistro::app
