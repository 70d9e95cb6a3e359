#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/subscription.h"
#include "modules/popup_new_product/model_popup_new_product.h"

namespace modules::popup_new_product {

// Placed on a station that makes a new product: the first time the station is built (or
// at the first start, when it is built already) the popup shows the product. Whether it
// showed is stored, so it never shows again, also after a restart. Without a product to
// show it does nothing.
class NewProductPopupInvoker : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kKeySuffix = "_popup_used";

  // Configuration.
  UnlockedProductInfo popupContent;

  core::mvvm::ObservableData<bool> IsUsed{false};

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnLevel(int level);

  engine::Subscription level_;
};

}  // namespace modules::popup_new_product
