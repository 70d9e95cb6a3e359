/*
 * Runs the button that buys the next prestige step of the venue shown in the window. ShownNode is
 * looked up afresh on each use, so the button follows the window's current venue without a
 * subscription. Refresh only sets the look, and TryBuy repeats the conditions itself before it
 * pays.
 */
#include "modules/prestige/ui_prestige_button.h"

#include "modules/looting/loot/service_inventory.h"

namespace modules::prestige {

void UiPrestigeButton::OnEnable() {
  if (new_level_ui::UiButton* button = _button.Get()) {
    click_ = button->OnClick.Subscribe([this] { TryBuy(); });
  }
  Refresh();
}

void UiPrestigeButton::OnDisable() {
  click_.Reset();
}

// Balances change under the window (income taken, an advert watched): it looks every frame.
void UiPrestigeButton::OnUpdate() {
  Refresh();
}

// Walks from window to venue to node and gives nullptr as soon as one of them is missing.
progression::ProgressionNode* UiPrestigeButton::ShownNode() const {
  const levels_map::ui::UiCafeWindowModel* window = _window.Get();
  const levels_map::data::CafeData* cafe =
      window != nullptr ? window->CurrentData.Value() : nullptr;
  return cafe != nullptr ? cafe->PrestigeNode() : nullptr;
}

bool UiPrestigeButton::TryBuy() {
  progression::ProgressionNode* node = ShownNode();
  const progression::NodeLevelInfo* step = node != nullptr ? node->NextUpgrade() : nullptr;
  auto* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  // A step exists only when the node does, so the node can be used at the end of this chain.
  if (step == nullptr || !step->cost || inventory == nullptr || !node->IsUnlocked()) return false;
  // Payment comes before the upgrade: a refused payment leaves the level as it was.
  if (!inventory->TryPay(*step->cost)) return false;
  node->Upgrade(false);
  Refresh();
  return true;
}

void UiPrestigeButton::Refresh() {
  const progression::ProgressionNode* node = ShownNode();
  const progression::NodeLevelInfo* step = node != nullptr ? node->NextUpgrade() : nullptr;
  auto* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  const bool payable = step != nullptr && step->cost && inventory != nullptr &&
                       node->IsUnlocked() && inventory->CanPay(*step->cost);
  if (engine::TextLabel* price = _priceOutput.Get()) {
    price->SetText(step != nullptr ? step->BuildUpgradeLabel() : kMaxedLabel);
  }
  if (engine::Image* image = _image.Get()) {
    // An unpayable step takes no presses and is drawn at half opacity; the colour itself is kept.
    image->SetRaycastTarget(payable);
    image->SetColor(image->GetColor().WithAlpha(payable ? 1.0f : 0.5f));
  }
}

}  // namespace modules::prestige
