#pragma once

#include "core/mvvm/a_view_model.h"

namespace modules::window {

// A window whose show and hide bindings and open and close buttons bind `Visible`.
class ModelWindow : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> Visible{false};

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Visible", &ModelWindow::Visible);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

}  // namespace modules::window
