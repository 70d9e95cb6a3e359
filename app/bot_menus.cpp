#include "app/bot_menus.h"

#include <algorithm>
#include <limits>

#include "core/mvvm/view_models/unity_image/bind_image_click.h"
#include "engine/objects/game_object.h"
#include "engine/ui/rect_transform.h"
#include "modules/popup_new_product/model_popup_new_product.h"
#include "modules/progression/model_level_progression_tab.h"
#include "modules/progression/model_progression_window.h"
#include "modules/progression/model_ui_level_progression.h"
#include "modules/progression/progression_card.h"
#include "modules/progression/ui_upgrade_trigger_card.h"
#include "modules/progression/ui_upgrade_window_model.h"

namespace bistro::app {
namespace {

using core::mvvm::view_models::unity_image::BindImageClick;
using modules::progression::ModelLevelProgressionTab;
using modules::progression::ModelProgressionWindow;
using modules::progression::ModelUILevelProgression;
using modules::progression::ProgressionCard;
using modules::progression::UiUpgradeTriggerCard;
using modules::progression::UiUpgradeWindowModel;

constexpr long long kNoPrice = std::numeric_limits<long long>::max();

long long PriceOfNextStep(const ProgressionCard& card) {
  const auto* node = card.Data().node.Get();
  const auto* step = node != nullptr ? node->NextUpgrade() : nullptr;
  if (step == nullptr || !step->cost) return kNoPrice;
  long long sum = 0;
  for (const auto& entry : *step->cost) sum += entry.amount;
  return sum;
}

// The cheapest pad on the floor the bot could pay for now.
long long CheapestPad(const BotView& view) {
  long long cheapest = kNoPrice;
  for (const BotView::Pad& pad : view.pads) {
    if (pad.affordable) cheapest = std::min(cheapest, pad.price);
  }
  return cheapest;
}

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

std::optional<engine::Vec2> BotMenus::Want(engine::World& /*world*/, const BotView& view,
                                           const BotQuests::Advice& quest, double now) {
  using modules::popup_new_product::ModelPopupNewProduct;
  if (auto* popup = ModelPopupNewProduct::Container().Resolve(true).Get();
      popup != nullptr && popup->Visible.Value()) {
    return Button(popup->Owner(), "BtnClose");
  }
  if (auto* window = UiUpgradeWindowModel::Container().Resolve(true).Get();
      window != nullptr && window->Visible.Value()) {
    // The card that buys the most levels for what the balance holds.
    upgradeCards_.clear();
    window->Owner().GetComponentsInChildren<UiUpgradeTriggerCard>(upgradeCards_, false);
    const UiUpgradeTriggerCard* best = nullptr;
    for (const UiUpgradeTriggerCard* card : upgradeCards_) {
      if (card->CanBuy.Value() && (best == nullptr || card->Level.Value() > best->Level.Value())) {
        best = card;
      }
    }
    if (best != nullptr) return Button(best->Owner(), "ButtonClicked");
    return Button(window->Owner(), "Closed", true);
  }
  ModelProgressionWindow* window = ModelProgressionWindow::Container().Resolve(true).Get();
  if (window == nullptr) return std::nullopt;
  if (window->Visible().Value()) {
    opening_ = false;
    return InProgressionWindow(view, now);
  }
  // A tap on the button that opened nothing (something lay over it) is not tried again
  // for a while.
  if (opening_) {
    opening_ = false;
    shutUntil_ = now + kIdleSeconds;
  }
  // The tutorial's errand, or the money it saves up for, comes first.
  if (!window->AnyReady.Value() || now < shutUntil_ || quest.errand || quest.savingUp) {
    return std::nullopt;
  }
  tabsSeen_.clear();
  bought_ = false;
  opening_ = true;
  return Button(window->Owner(), "BtnShow");
}

std::optional<engine::Vec2> BotMenus::InProgressionWindow(const BotView& view, double now) {
  ModelProgressionWindow* window = ModelProgressionWindow::Container().Resolve(true).Get();
  ModelUILevelProgression* list = window->List();
  if (list == nullptr) return Button(window->Owner(), "BtnHide", true);
  const ProgressionCard* cheapest = nullptr;
  long long price = kNoPrice;
  for (const auto& handle : list->Cards()) {
    const engine::GameObject* object = handle.Get();
    const auto* card = object != nullptr && object->ActiveInHierarchy()
                           ? object->GetComponent<ProgressionCard>()
                           : nullptr;
    if (card == nullptr || !card->BuyVisible.Value()) continue;
    if (const long long p = PriceOfNextStep(*card); p < price) {
      price = p;
      cheapest = card;
    }
  }
  // Buying here saves the walk: a pad at the same price or above waits.
  if (cheapest != nullptr && price <= CheapestPad(view)) {
    bought_ = true;
    return Button(cheapest->Owner(), "BtnBuy");
  }
  // Another tab with something to buy is looked at once per visit.
  tabs_.clear();
  list->Owner().GetComponentsInChildren<ModelLevelProgressionTab>(tabs_, false);
  tabsSeen_.push_back(list->Content.Value().Get());
  for (const ModelLevelProgressionTab* tab : tabs_) {
    const void* info = tab->TabInfo();
    if (!tab->AnyReady.Value() || tab->IsFocused.Value() ||
        std::find(tabsSeen_.begin(), tabsSeen_.end(), info) != tabsSeen_.end()) {
      continue;
    }
    return Button(tab->Owner(), "BtnClick");
  }
  shutUntil_ = now + (bought_ ? 0.0 : kIdleSeconds);
  return Button(window->Owner(), "BtnHide", true);
}

}  // namespace bistro::app
