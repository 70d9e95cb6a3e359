/*
 * Holds the state of the new-product popup: Show fills in the icon and label and then raises
 * Visible, and the close command lowers it through Hide. The popup is reachable through its shared
 * container from OnCreate until OnDestroy.
 */
#include "modules/popup_new_product/model_popup_new_product.h"

#include "core/dependency_management/kel_locator.h"

namespace modules::popup_new_product {

core::dependency_management::SingleContainer<ModelPopupNewProduct>&
ModelPopupNewProduct::Container() {
  return core::dependency_management::KelLocator::Single<ModelPopupNewProduct>();
}

const core::mvvm::PropertyTable& ModelPopupNewProduct::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ModelWindow::Table())
          .Add("Icon", &ModelPopupNewProduct::Icon)
          .Add("Label", &ModelPopupNewProduct::Label)
          .Add("BtnClose", &ModelPopupNewProduct::BtnClose);
  return table;
}

void ModelPopupNewProduct::OnCreate() {
  Container().Attach(engine::Handle<ModelPopupNewProduct>(this));
  // The callback captures this, so the subscription is kept in close_ and dropped in OnDestroy.
  close_ = BtnClose.Subscribe([this] { Hide(); });
}

void ModelPopupNewProduct::OnDestroy() {
  Container().Detach(engine::Handle<ModelPopupNewProduct>(this));
  close_.Reset();
}

void ModelPopupNewProduct::Show(const UnlockedProductInfo& info) {
  // The content goes in before Visible, so whatever reacts to the opening already reads the new
  // product.
  Icon.SetValue(info.icon);
  Label.SetValue(info.label);
  Visible.SetValue(true);
}

}  // namespace modules::popup_new_product
