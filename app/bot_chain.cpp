#include "app/bot_chain.h"

#include <algorithm>
#include <string_view>

#include "core/mvvm/view_models/unity_image/bind_image_click.h"
#include "engine/objects/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "modules/ads/service_rewarded.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/data/cafe_status.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/trigger_purchase_new_level_provider.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"
#include "modules/levels_map/ui/ui_cafe_window_view.h"
#include "modules/levels_map/ui/ui_levels_map_button_model.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_model.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_view.h"
#include "modules/levels_map/ui/ui_show_cafe_data.h"
#include "modules/rechargeable_actions/rechargeable_action_view.h"

namespace bistro::app {
namespace {

using modules::levels_map::LevelsMapModel;
using modules::levels_map::data::CafeData;
using modules::levels_map::data::CafeStatus;
namespace ui = modules::levels_map::ui;

// Where to tap a live element of the screen; nothing when it is hidden or has no rect.
std::optional<engine::Vec2> Shown(const engine::Component* element) {
  if (element == nullptr || !element->IsActiveAndEnabled()) return std::nullopt;
  const auto* rect = element->Owner().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  return BotView::TapPoint(*rect);
}

// The shown button under `root` that emits the command bound by `property`: the way out
// of a window, which names no part of it for the bot. Read only while that window is up.
std::optional<engine::Vec2> ShownClick(const engine::GameObject& root, std::string_view property) {
  std::vector<core::mvvm::view_models::unity_image::BindImageClick*> clicks;
  root.GetComponentsInChildren(clicks, false);
  for (const auto* click : clicks) {
    if (click->property == property) {
      if (auto point = Shown(click)) return point;
    }
  }
  return std::nullopt;
}

// Another venue already bought: worth a visit to the map.
bool AnotherVenueBought(const LevelsMapModel& map) {
  return std::any_of(map.LevelModels().begin(), map.LevelModels().end(), [&](const auto& part) {
    const auto* p = part.Get();
    return p != nullptr && p->CafeData() != nullptr &&
           map.GetCafeStatus(*p->CafeData()) == CafeStatus::Unlocked;
  });
}

}  // namespace

bool BotChain::Act(engine::World& world, BotView& view, BotHands& hands, double now) {
  // A reward shown over everything (a level's celebration) is the bot's to collect first:
  // the venue's popup under it takes no taps until it is gone.
  if (!view.buttons.empty()) return false;
  if (OnPopup(world, hands, now)) return true;
  if (OnMap(world, hands, now) || TakeGift(world, hands, now) || OpenMap(world, hands, now)) {
    return true;
  }
  PreferVenuePad(world, view);
  return false;
}

bool BotChain::Tap(BotHands& hands, engine::Vec2 screen, double now) {
  hands.Stop();
  if (now - lastTap_ >= kTapPause) {
    hands.Tap(screen);
    lastTap_ = now;
  }
  return true;
}

// The new venue's popup: its button loads the venue once its animation lets it be pressed.
bool BotChain::OnPopup(engine::World& world, BotHands& hands, double now) {
  auto* popup = BotView::Service<ui::UiNewCafePopupModel>(world);
  if (popup == nullptr || !popup->Visible.Value()) return false;
  const auto* face = popup->Owner().GetComponent<ui::UiNewCafePopupView>();
  if (const auto point = face != nullptr ? Shown(face->_button.Get()) : std::nullopt) {
    return Tap(hands, *point, now);
  }
  hands.Stop();
  return true;
}

bool BotChain::OnMap(engine::World& world, BotHands& hands, double now) {
  auto* map = BotView::Service<LevelsMapModel>(world);
  if (map == nullptr || !map->Visible.Value()) {
    mapSince_ = -1.0;
    return false;
  }
  // A venue being presented ends in its popup.
  if (map->AnimationState.Value() || !map->CloseButtonActive.Value()) {
    hands.Stop();
    return true;
  }
  if (mapSince_ < 0.0) {
    mapSince_ = now;
    nextMapAt_ = now + kMapEverySeconds;
  }
  if (OnVenueWindow(world, hands, now)) return true;
  // The displays come once the map has faded in, and a window a moment after its tap.
  if (now - mapSince_ < kMapSettleSeconds || now - lastTap_ < kMapSettleSeconds) {
    hands.Stop();
    return true;
  }
  // The next bought venue's display not looked at yet, then the way out.
  if (auto* displays = BotView::Service<ui::UiShowCafeData>(world)) {
    for (const auto& handle : displays->Displays()) {
      const ui::UiCafeDataModel* display = handle.Get();
      const CafeData* data = display != nullptr ? display->CurrentData.Value() : nullptr;
      if (data == nullptr || map->GetCafeStatus(*data) != CafeStatus::Unlocked ||
          std::find(seen_.begin(), seen_.end(), data) != seen_.end()) {
        continue;
      }
      if (const auto point = Shown(display)) {
        seen_.push_back(data);
        return Tap(hands, *point, now);
      }
    }
  }
  if (const auto point = ShownClick(map->Owner(), "Close")) return Tap(hands, *point, now);
  hands.Stop();
  return true;
}

// A venue's window: its income taken, doubled when an advert is ready, then closed.
bool BotChain::OnVenueWindow(engine::World& world, BotHands& hands, double now) {
  auto* window = BotView::Service<ui::UiCafeWindowModel>(world);
  if (window == nullptr || !window->Visible.Value()) {
    windowSince_ = -1.0;
    return false;
  }
  // Its income card fills in over its first frames.
  if (windowSince_ < 0.0) windowSince_ = now;
  if (now - windowSince_ < kWindowSettleSeconds) {
    hands.Stop();
    return true;
  }
  if (const auto* face = window->Owner().GetComponent<ui::UiCafeWindowView>()) {
    const auto* rewarded = BotView::Service<modules::ads::ServiceRewarded>(world);
    if (rewarded != nullptr && rewarded->Ready.Value()) {
      if (const auto point = Shown(face->_takeIncomeRWButton.Get())) return Tap(hands, *point, now);
    }
    if (const auto point = Shown(face->_takeIncomeButton.Get())) return Tap(hands, *point, now);
  }
  if (const auto point = ShownClick(window->Owner(), "CloseButton")) return Tap(hands, *point, now);
  hands.Stop();
  return true;
}

bool BotChain::OpenMap(engine::World& world, BotHands& hands, double now) {
  if (now < nextMapAt_) return false;
  auto* map = BotView::Service<LevelsMapModel>(world);
  auto* button = BotView::Service<ui::UiLevelsMapButtonModel>(world);
  if (map == nullptr || button == nullptr || !AnotherVenueBought(*map)) return false;
  const auto point = Shown(button);
  // The last tap's screen is still answering: the map waits for the next look.
  if (!point || now - lastTap_ < kTapPause) return false;
  // Counted from when the map shows: a tap another screen swallowed is tried again soon.
  nextMapAt_ = now + kMapRetrySeconds;
  seen_.clear();
  return Tap(hands, *point, now);
}

bool BotChain::TakeGift(engine::World& world, BotHands& hands, double now) {
  if (now < nextGiftAt_) return false;
  for (const auto& handle :
       BotView::Members<modules::rechargeable_actions::RechargeableActionView>(world)) {
    const auto* gift = handle.Get();
    if (const auto point = gift != nullptr ? Shown(gift->Button()) : std::nullopt) {
      nextGiftAt_ = now + kTapPause;
      return Tap(hands, *point, now);
    }
  }
  return false;
}

// While the pad that buys the next venue can be paid for, it is the only pad worth standing on.
void BotChain::PreferVenuePad(engine::World& world, BotView& view) {
  const auto* provider = BotView::Service<ui::TriggerPurchaseNewLevelProvider>(world);
  const auto* trigger = provider != nullptr ? provider->Trigger() : nullptr;
  const auto* node = trigger != nullptr ? trigger->node.Get() : nullptr;
  if (node == nullptr) return;
  const auto venuePad = [&](const BotView::Pad& pad) {
    return pad.affordable && pad.name == node->analyticsName;
  };
  if (std::none_of(view.pads.begin(), view.pads.end(), venuePad)) return;
  std::erase_if(view.pads, [&](const BotView::Pad& pad) { return !venuePad(pad); });
}

}  // namespace bistro::app
