/*
 * Opens and hides the progression window and keeps its badge current. From OnCreate to OnDestroy
 * the object is attached to two containers, one for its own type and one for the joystick module's
 * interface, so it can be found through either. The cards and their readiness are left to the list
 * that List() finds.
 */
#include "modules/progression/model_progression_window.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/progression/model_ui_level_progression.h"

namespace modules::progression {

core::dependency_management::SingleContainer<ModelProgressionWindow>&
ModelProgressionWindow::Container() {
  return core::dependency_management::KelLocator::Single<ModelProgressionWindow>();
}

namespace {

core::dependency_management::SingleContainer<joystick::IProgressionWindow>& Screen() {
  return core::dependency_management::KelLocator::Single<joystick::IProgressionWindow>();
}

}  // namespace

// Attach and Detach both go through this cast, so the container is given the same interface
// pointer each time.
engine::Handle<joystick::IProgressionWindow> ModelProgressionWindow::ScreenHandle() {
  return engine::Handle<joystick::IProgressionWindow>(
      static_cast<joystick::IProgressionWindow*>(this));
}

const core::mvvm::PropertyTable& ModelProgressionWindow::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ModelWindow::Table())
          .Add("BtnShow", &ModelProgressionWindow::BtnShow)
          .Add("BtnHide", &ModelProgressionWindow::BtnHide)
          .Add("AnyReady", &ModelProgressionWindow::AnyReady);
  return table;
}

void ModelProgressionWindow::OnCreate() {
  Container().Attach(engine::Handle<ModelProgressionWindow>(this));
  Screen().Attach(ScreenHandle());
  show_ = BtnShow.Subscribe([this] { Show(); });
  hide_ = BtnHide.Subscribe([this] { Hide(); });
}

void ModelProgressionWindow::OnDestroy() {
  Container().Detach(engine::Handle<ModelProgressionWindow>(this));
  Screen().Detach(ScreenHandle());
  show_.Reset();
  hide_.Reset();
}

ModelUILevelProgression* ModelProgressionWindow::List() {
  // The configured handle wins. The child lookup is not stored, so it is repeated on each call
  // while the handle is empty.
  if (ModelUILevelProgression* list = uiLevelProgression.Get()) return list;
  return ResolveChild<ModelUILevelProgression>();
}

void ModelProgressionWindow::Show() {
  // Qualified because the Visible() method of this class hides the base field of the same name.
  ModelWindow::Visible.SetValue(true);
  // Opening starts at the first tab, whichever was shown last. With no tabs, index 0 is out of
  // range and ShowTab does nothing.
  if (ModelUILevelProgression* list = List()) list->ShowTab(0);
}

void ModelProgressionWindow::OnUpdate() {
  ModelUILevelProgression* list = List();
  // Does not depend on Visible, because the badge matters while the window is closed.
  AnyReady.SetValue(list != nullptr && list->AnyReady());
}

}  // namespace modules::progression
