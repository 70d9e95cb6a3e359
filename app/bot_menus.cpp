#include "app/bot_menus.h"

#include <algorithm>
#include <limits>

#include "core/mvvm/view_models/unity_image/bind_image_click.h"
#include "engine/objects/game_object.h"
#include "engine/ui/rect_transform.h"
#include "modules/popup_new_product/model_popup_new_product.h"
#include "modules/progression/model_progression_window.h"
#include "modules/progression/ui_upgrade_trigger_card.h"
#include "modules/progression/ui_upgrade_window_model.h"

namespace bistro::app {
namespace {

using core::mvvm::view_models::unity_image::BindImageClick;
using modules::progression::ModelProgressionWindow;
using modules::progression::UiUpgradeTriggerCard;
using modules::progression::UiUpgradeWindowModel;

}  // namespace

std::optional<engine::Vec2> BotMenus::Button(const engine::GameObject& root, const char* command,
                                             bool smallest) {
  clicks_.clear();
  root.GetComponentsInChildren<BindImageClick>(clicks_, false);
  std::optional<engine::Vec2> found;
  float foundArea = std::numeric_limits<float>::max();
  for (BindImageClick* click : clicks_) {
    if (click->property != command || !click->IsActiveAndEnabled()) continue;
    const auto* rect = click->Owner().GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const engine::Rect r = rect->ScreenRect();
    const float area = r.width * r.height;
    if (found && (!smallest || area >= foundArea)) continue;
    found = engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
    foundArea = area;
  }
  return found;
}

std::optional<engine::Vec2> BotMenus::Look(engine::World& world, const BotView& view,
                                           const BotQuests::Advice& quest, double now) {
  if (now < ignoreUntil_) return std::nullopt;
  const std::optional<engine::Vec2> tap = Want(world, view, quest, now);
  // The same spot wanted look after look did nothing: something else takes the taps there.
  // The menus are left alone for a while, so the character can walk off a pad's window.
  if (tap && lastTap_ && glm::distance(*tap, *lastTap_) < 1.0f) {
    if (++sameTaps_ > kSameTaps) {
      sameTaps_ = 0;
      lastTap_.reset();
      ignoreUntil_ = now + kIdleSeconds;
      return std::nullopt;
    }
  } else {
    sameTaps_ = 0;
  }
  lastTap_ = tap;
  return tap;
}

std::optional<engine::Vec2> BotMenus::Want(engine::World& /*world*/, const BotView& /*view*/,
                                           const BotQuests::Advice& /*quest*/, double /*now*/) {
  using modules::popup_new_product::ModelPopupNewProduct;
  if (auto* popup = ModelPopupNewProduct::Container().Resolve(true).Get();
      popup != nullptr && popup->Visible.Value()) {
    return Button(popup->Owner(), "BtnClose");
  }
  if (auto* window = UiUpgradeWindowModel::Container().Resolve(true).Get();
      window != nullptr && window->Visible.Value()) {
    // One level at a time, as the floor pads sell them.
    upgradeCards_.clear();
    window->Owner().GetComponentsInChildren<UiUpgradeTriggerCard>(upgradeCards_, false);
    const UiUpgradeTriggerCard* best = nullptr;
    for (const UiUpgradeTriggerCard* card : upgradeCards_) {
      if (card->CanBuy.Value() && (best == nullptr || card->Level.Value() < best->Level.Value())) {
        best = card;
      }
    }
    if (best != nullptr) return Button(best->Owner(), "ButtonClicked");
    return Button(window->Owner(), "Closed", true);
  }
  // A progression window left open is closed: the bot walks to the pads.
  ModelProgressionWindow* window = ModelProgressionWindow::Container().Resolve(true).Get();
  if (window != nullptr && window->Visible().Value()) {
    return Button(window->Owner(), "BtnHide", true);
  }
  return std::nullopt;
}

}  // namespace bistro::app
