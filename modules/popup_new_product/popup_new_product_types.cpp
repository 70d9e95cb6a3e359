/*
 * Registers the popup's content record, its model and the station invoker, so that content can
 * build and fill them.
 */
#include "modules/popup_new_product/popup_new_product_types.h"

#include "engine/content/type_registry.h"
#include "modules/popup_new_product/model_popup_new_product.h"
#include "modules/popup_new_product/new_product_popup_invoker.h"

namespace modules::popup_new_product {

void RegisterTypes(engine::TypeRegistry& registry) {
  // Describes the two members of the struct that the invoker's popupContent field below is made
  // of.
  registry.Record<UnlockedProductInfo>("UnlockedProductInfo")
      .Field("icon", &UnlockedProductInfo::icon)
      .Field("label", &UnlockedProductInfo::label);
  registry.Component<ModelPopupNewProduct>("ModelPopupNewProduct");
  registry.Component<NewProductPopupInvoker>("NewProductPopupInvoker")
      .Field("popupContent", &NewProductPopupInvoker::popupContent);
}

}  // namespace modules::popup_new_product
