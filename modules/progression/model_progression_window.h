#pragma once

#include "core/dependency_management/single_container.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/joystick/i_full_screen_window.h"
#include "modules/window/model_window.h"

namespace modules::progression {

class ModelUILevelProgression;

// The progression window of the venue's screen: opened by its button, it lists the upgrade
// cards; `AnyReady` lights the button's badge while something can be bought. Other features
// (a quest that asks to open it) read `Visible` through the locator.
class ModelProgressionWindow : public window::ModelWindow, public joystick::IProgressionWindow {
 public:
  // Configuration.
  engine::Handle<ModelUILevelProgression> uiLevelProgression;

  core::mvvm::ObservableCommand<> BtnShow;
  core::mvvm::ObservableCommand<> BtnHide;
  core::mvvm::ObservableData<bool> AnyReady{false};

  static core::dependency_management::SingleContainer<ModelProgressionWindow>& Container();

  void Show();
  void Hide() { ModelWindow::Visible.SetValue(false); }
  core::mvvm::ObservableData<bool>& Visible() override { return ModelWindow::Visible; }
  // `uiLevelProgression`, or the list below this object.
  ModelUILevelProgression* List();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Handle<joystick::IProgressionWindow> ScreenHandle();

  engine::Subscription show_;
  engine::Subscription hide_;
};

}  // namespace modules::progression
