/*
 * Turns what the venue's menus show into at most one tap point per look. Want reads the live state
 * of the screens in a fixed order of priority and names the next spot; Look passes it on, or falls
 * silent for a while when the same spot keeps coming back. Progress through a window is not
 * stored: whether it is open, which tab it shows and which buy button is up are read afresh, so a
 * tap follows from what the earlier ones did. The one purchase carried between looks is pick_, a
 * card preferred to a walk, which Want checks again before following it.
 */
#include "app/bot_menus.h"

#include <algorithm>
#include <limits>

#include "core/mvvm/view_models/unity_image/bind_image_click.h"
#include "engine/objects/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/popup_new_product/model_popup_new_product.h"
#include "modules/progression/model_level_progression_tab.h"
#include "modules/progression/model_progression_window.h"
#include "modules/progression/model_ui_level_progression.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/progression_card.h"
#include "modules/progression/ui_upgrade_trigger_card.h"
#include "modules/progression/ui_upgrade_window_model.h"
#include "modules/quest_queue/quest_upgrade_ui.h"
#include "modules/quest_queue/service_quest_queue.h"

namespace bistro::app {
namespace {

using core::mvvm::view_models::unity_image::BindImageClick;
using modules::progression::ModelLevelProgressionTab;
using modules::progression::ModelProgressionWindow;
using modules::progression::ProgressionCard;
using modules::progression::ProgressionNode;
using modules::progression::UiUpgradeTriggerCard;
using modules::progression::UiUpgradeWindowModel;
using modules::quest_queue::QuestUpgradeUI;

// False also when the node has no next step, the step has no cost or no inventory is found, so a
// caller needs no checks of its own for these.
bool Payable(const ProgressionNode& node) {
  const auto* step = node.NextUpgrade();
  auto* inventory = modules::looting::ServiceInventory::Container().Resolve(true).Get();
  return step != nullptr && step->cost && inventory != nullptr && inventory->CanPay(*step->cost);
}

// The current quest, when it asks for a purchase from the progression window that the
// balance can pay now.
QuestUpgradeUI* PayableMenuQuest(engine::World& world) {
  auto* queue = BotView::Service<modules::quest_queue::ServiceQuestQueue>(world);
  // The cast gives null both for an empty queue and for a quest of another kind; the two are
  // treated alike.
  auto* quest = queue != nullptr ? dynamic_cast<QuestUpgradeUI*>(queue->Current()) : nullptr;
  if (quest == nullptr || quest->Done()) return nullptr;
  const ProgressionNode* node = quest->node.Get();
  return node != nullptr && Payable(*node) ? quest : nullptr;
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
    // Without `smallest` the first match stays. With it only a strictly smaller area replaces the
    // find: areas 5000, 900, 900 give the second button, as the third is not smaller.
    if (found && (!smallest || area >= foundArea)) continue;
    found = engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
    foundArea = area;
  }
  return found;
}

std::optional<engine::Vec2> BotMenus::Look(engine::World& world, const PadAhead& ahead,
                                           double now) {
  if (now < ignoreUntil_) return std::nullopt;
  const std::optional<engine::Vec2> tap = Want(world, ahead);
  // The same spot wanted look after look did nothing: something else takes the taps there.
  // The menus are left alone for a while, so the character can walk off a pad's window.
  if (tap && lastTap_ && glm::distance(*tap, *lastTap_) < 1.0f) {
    // The first look at a spot only stores it and the next 12 count up to 12, so 13 looks return
    // the tap. The 14th makes the count 13, returns nothing and starts the pause.
    if (++sameTaps_ > kSameTaps) {
      sameTaps_ = 0;
      lastTap_.reset();
      ignoreUntil_ = now + kIdleSeconds;
      return std::nullopt;
    }
  } else {
    sameTaps_ = 0;
  }
  // An empty result is stored too, so a look that wanted nothing breaks the run and the same spot
  // is counted from the start afterwards.
  lastTap_ = tap;
  return tap;
}

// Each call gives one step, judged by what is on screen: open the window, then switch the tab,
// then press buy. Empty means the step has no button to press now, and Want then moves on to its
// next choice.
std::optional<engine::Vec2> BotMenus::FollowCard(ModelProgressionWindow& window, int tab,
                                                 const ProgressionNode* node) {
  if (!window.Visible().Value()) return Button(window.Owner(), "BtnShow");
  modules::progression::ModelUILevelProgression* list = window.List();
  if (list == nullptr) return std::nullopt;
  const auto* wanted = list->GetTabInfo(tab);
  // When the list has no info for this tab the switch is skipped, and the card is looked for among
  // those already shown.
  if (wanted != nullptr && list->Content.Value().Get() != wanted) {
    tabs_.clear();
    list->Owner().GetComponentsInChildren<ModelLevelProgressionTab>(tabs_, false);
    for (const ModelLevelProgressionTab* shown : tabs_) {
      if (shown->TabInfo() == wanted) return Button(shown->Owner(), "BtnClick");
    }
    return std::nullopt;
  }
  for (const auto& handle : list->Cards()) {
    const engine::GameObject* object = handle.Get();
    const auto* card = object != nullptr ? object->GetComponent<ProgressionCard>() : nullptr;
    if (card != nullptr && card->Data().node.Get() == node && card->BuyVisible.Value()) {
      return Button(*object, "BtnBuy");
    }
  }
  return std::nullopt;
}

// Takes the first card that WindowOrWalk prefers, in the order of tabs, groups and cards, not the
// cheapest of them. The node's level is kept with the pick so that Want can tell when the purchase
// has gone through.
std::optional<BotMenus::Pick> BotMenus::ChooseCard(ModelProgressionWindow& window,
                                                   const PadAhead& ahead) {
  modules::progression::ModelUILevelProgression* list = window.List();
  if (list == nullptr || ahead.pad == nullptr) return std::nullopt;
  for (int tab = 0; tab < list->TabCount(); ++tab) {
    const modules::progression::DataProgressionCardList* info = list->GetTabInfo(tab);
    if (info == nullptr) continue;
    for (const auto& group : info->groups) {
      for (const auto& card : group.cards) {
        const ProgressionNode* node = card.node.Get();
        if (node == nullptr || !card.CanUpgradeNow()) continue;
        const WindowOrWalk choice{BotView::PriceOf(*node->NextUpgrade()),
                                  node->analyticsName == ahead.pad->name,
                                  ahead.pad->price,
                                  ahead.metres,
                                  ahead.speed,
                                  ahead.standSeconds};
        if (choice.BuyCard()) return Pick{node, tab, node->Level().Value()};
      }
    }
  }
  return std::nullopt;
}

// The order matters: a popup or an upgrade window that is up is dealt with first and ends the
// look, even if its button is not found. The quest comes before a card of the bot's own choice,
// and closing the progression window comes last, or it would be shut in the middle of a purchase.
std::optional<engine::Vec2> BotMenus::Want(engine::World& world, const PadAhead& ahead) {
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
      // The lowest level wins and a tie keeps the earlier card: levels 3, 1, 1 choose the second.
      // Repeated looks therefore raise the cards evenly.
      if (card->CanBuy.Value() && (best == nullptr || card->Level.Value() < best->Level.Value())) {
        best = card;
      }
    }
    if (best != nullptr) return Button(best->Owner(), "ButtonClicked");
    return Button(window->Owner(), "Closed", true);
  }
  // A quest that teaches the progression window is followed there, tap by tap.
  if (QuestUpgradeUI* menuQuest = PayableMenuQuest(world)) {
    if (ModelProgressionWindow* window = menuQuest->Window()) {
      if (std::optional<engine::Vec2> tap =
              FollowCard(*window, menuQuest->tabIndex, menuQuest->node.Get())) {
        return tap;
      }
    }
  }
  ModelProgressionWindow* window = ModelProgressionWindow::Container().Resolve(true).Get();
  if (window == nullptr) return std::nullopt;
  // A card chosen over the walk is bought, unless it rose meanwhile or the balance fell.
  if (pick_ && (pick_->node->Level().Value() != pick_->level || !Payable(*pick_->node))) {
    // A card picked at level 2 whose node now reads 3 has been bought. Dropping it here lets a new
    // card be chosen in this same look, before the window would be closed.
    pick_.reset();
  }
  if (!pick_) pick_ = ChooseCard(*window, ahead);
  if (pick_) {
    if (std::optional<engine::Vec2> tap = FollowCard(*window, pick_->tab, pick_->node)) return tap;
    // The card offers nothing to tap, so it is given up rather than held; the next look may choose
    // again.
    pick_.reset();
  }
  // A progression window left open is closed: the rest is bought on the floor.
  if (window->Visible().Value()) return Button(window->Owner(), "BtnHide", true);
  return std::nullopt;
}

}  // namespace bistro::app
