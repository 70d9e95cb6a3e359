#pragma once

#include <string>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/presentation/sprite.h"
#include "modules/window/model_window.h"

namespace modules::popup_new_product {

// The product a newly built station makes, as the popup shows it.
struct UnlockedProductInfo {
  engine::Sprite icon;
  std::string label;
};

// The popup that tells the player, once, what a new station makes.
class ModelPopupNewProduct : public window::ModelWindow {
 public:
  core::mvvm::ObservableData<engine::Sprite> Icon;
  core::mvvm::ObservableData<std::string> Label;
  core::mvvm::ObservableCommand<> BtnClose;

  static core::dependency_management::SingleContainer<ModelPopupNewProduct>& Container();

  void Show(const UnlockedProductInfo& info);
  void Hide() { Visible.SetValue(false); }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription close_;
};

}  // namespace modules::popup_new_product
