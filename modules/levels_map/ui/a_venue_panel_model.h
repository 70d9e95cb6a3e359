#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "modules/levels_map/data/cafe_data.h"

namespace modules::levels_map::ui {

// What the venue window and the new-venue popup share: shown or not, the venue they show,
// and one registered instance each.
template <class TSelf>
class AVenuePanelModel : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> Visible{false};
  core::mvvm::ObservableData<const data::CafeData*> CurrentData{nullptr};

  static core::dependency_management::SingleContainer<TSelf>& Container() {
    return core::dependency_management::KelLocator::Single<TSelf>();
  }

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Visible", &AVenuePanelModel::Visible);
    return table;
  }

 protected:
  void OnCreate() override { Container().Attach(engine::Handle<TSelf>(static_cast<TSelf*>(this))); }
  void OnDestroy() override {
    Container().Detach(engine::Handle<TSelf>(static_cast<TSelf*>(this)));
  }
};

}  // namespace modules::levels_map::ui
