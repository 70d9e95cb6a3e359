#include "modules/popup_new_product/new_product_popup_invoker.h"

#include "core/mvvm/observable_utils.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/progression/nodes/progression_building.h"

namespace modules::popup_new_product {

// The station's own building names the node: a converter, an auto converter, a merger
// or an upgrader on this object, whichever it is.
void NewProductPopupInvoker::OnStart() {
  // A station template carries the invoker for the stations that name a product.
  if (popupContent.label.empty() && popupContent.icon.Empty()) return;
  auto* building = ResolveComponent<progression::ProgressionBuilding>(false);
  progression::ProgressionNode* node = building != nullptr ? building->node.Get() : nullptr;
  if (node == nullptr) {
    engine::Log::Warning("NewProductPopupInvoker has no station node", Owner().Name());
    return;
  }
  core::mvvm::ObservableUtils::ConnectPref(GetWorld().GetPrefs(), IsUsed, node->Guid() + kKeySuffix,
                                           false);
  level_ = node->Level().Subscribe([this](const int& level) { OnLevel(level); });
}

void NewProductPopupInvoker::OnDestroy() {
  level_.Reset();
}

void NewProductPopupInvoker::OnLevel(int level) {
  if (level <= 0 || IsUsed.Value()) return;
  IsUsed.SetValue(true);
  if (auto* popup = ModelPopupNewProduct::Container().Resolve(true).Get())
    popup->Show(popupContent);
}

}  // namespace modules::popup_new_product
