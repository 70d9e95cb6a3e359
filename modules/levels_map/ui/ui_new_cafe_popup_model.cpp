/*
 * Reduces changes of the current venue to a bare DataChanged signal, for listeners that need the
 * moment and not the value.
 */
#include "modules/levels_map/ui/ui_new_cafe_popup_model.h"

namespace modules::levels_map::ui {

const core::mvvm::PropertyTable& UiNewCafePopupModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AVenuePanelModel::Table())
          .Add("DataChanged", &UiNewCafePopupModel::DataChanged);
  return table;
}

void UiNewCafePopupModel::OnCreate() {
  AVenuePanelModel::OnCreate();
  data_ = CurrentData.Subscribe([this](const data::CafeData* cafe) {
    // Clearing the venue to null stays silent.
    if (cafe != nullptr) DataChanged.Emit();
  });
}

void UiNewCafePopupModel::OnDestroy() {
  // The callback captures this, so it goes before the base is torn down.
  data_.Reset();
  AVenuePanelModel::OnDestroy();
}

}  // namespace modules::levels_map::ui
