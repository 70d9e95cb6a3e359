/*
 * Declares the observable state through which the prestige window is driven. Show publishes the
 * raise in Data and opens the window through Visible, while Close is the command that hides it
 * again. Other code reaches the model through Container.
 */
#pragma once

#include <optional>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "modules/prestige/prestige_window_data.h"

namespace modules::prestige {

// The prestige window: shown with the raise it tells of, closed by its button.
class UiPrestigeWindowModel : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> Visible{false};
  // Empty until the first Show. Closing the window does not clear it, so the last raise stays
  // here.
  core::mvvm::ObservableData<std::optional<PrestigeWindowData>> Data;
  core::mvvm::ObservableCommand<> Close;

  static core::dependency_management::SingleContainer<UiPrestigeWindowModel>& Container() {
    return core::dependency_management::KelLocator::Single<UiPrestigeWindowModel>();
  }

  // Shows the window with `data`.
  void Show(const PrestigeWindowData& data);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Holds the Close callback, which captures this and is released in OnDestroy.
  engine::Subscription close_;
};

}  // namespace modules::prestige
