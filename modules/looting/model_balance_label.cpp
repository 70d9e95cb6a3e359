/*
 * Shows one currency's balance as a text that rolls towards the real value. The inventory's
 * observable calls OnBalance, which stores the new target, and OnUpdate moves VisualAmount towards
 * it each frame and publishes the text through Label.
 */
#include "modules/looting/model_balance_label.h"

#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "core/utils/si_number.h"
#include "engine/world/world.h"
#include "modules/looting/counting_step.h"
#include "modules/looting/loot/service_inventory.h"

namespace modules::looting {

core::dependency_management::EntitySet<ModelBalanceLabel>& ModelBalanceLabel::BalanceLabels() {
  return core::dependency_management::KelLocator::Set<ModelBalanceLabel>();
}

// Built once, on the first call, and shared by every label; lookups can go on to the AViewModel
// table given as parent.
const core::mvvm::PropertyTable& ModelBalanceLabel::Table() {
  static const core::mvvm::PropertyTable table = core::mvvm::PropertyTable(&AViewModel::Table())
                                                     .Add("Visible", &ModelBalanceLabel::Visible)
                                                     .Add("Label", &ModelBalanceLabel::Label);
  return table;
}

void ModelBalanceLabel::OnCreate() {
  BalanceLabels().Add(engine::Handle<ModelBalanceLabel>(this));
}

void ModelBalanceLabel::OnStart() {
  ServiceInventory* inventory = ServiceInventory::Container().Resolve(true).Get();
  const LootableDefinition* lootable = definition.Get();
  if (lootable == nullptr) return;
  // The currency's own picture, so a venue's money shows as what it is.
  engine::Image* icon = moneyIcon.Get();
  if (icon != nullptr && !lootable->icon.Empty()) icon->SetSprite(lootable->icon.name);
  // Tested only after the picture is set, so the icon is right even with no inventory to subscribe
  // to.
  if (inventory == nullptr) return;
  // The subscription lets go on its own if the inventory dies first.
  balance_ = inventory->GetBalance(*lootable).Subscribe([this](const int& v) { OnBalance(v); });
}

// Only the target changes here: on a step from 100 to 250 the shown number still counts up from
// where it was. A negative balance hides the label just as 0 does.
void ModelBalanceLabel::OnBalance(int value) {
  Visible.SetValue(value > 0);
  Amount = value;
}

void ModelBalanceLabel::OnUpdate() {
  VisualAmount =
      CountTowards(VisualAmount, static_cast<float>(Amount), GetWorld().Time().deltaTime);
  const float shown = static_cast<float>(std::nearbyint(static_cast<double>(VisualAmount)));
  // formattedAmount_ starts as NaN, which equals nothing, so the first frame formats. After that
  // 12.3 and 12.4 both round to 12 and reuse the text.
  if (!(shown == formattedAmount_)) {
    formatted_ = core::utils::SiNumber::ToSiNumber(shown);
    formattedAmount_ = shown;
  }
  Label.SetValue(formatted_);
}

void ModelBalanceLabel::OnDestroy() {
  BalanceLabels().Remove(engine::Handle<ModelBalanceLabel>(this));
  balance_.Reset();
}

}  // namespace modules::looting
