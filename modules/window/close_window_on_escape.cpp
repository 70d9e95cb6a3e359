/*
 * Ties the Escape key to the window's Visible flag. Showing the window registers Close for the
 * key, hiding or destroying it releases the key, and Close itself only clears Visible. OnUpdate
 * covers the case where the key has become free while this window is still shown.
 */
#include "modules/window/close_window_on_escape.h"

#include "modules/joystick/service_input_key.h"
#include "modules/window/model_window.h"

namespace modules::window {
namespace {

using joystick::ServiceInputKey;

ServiceInputKey* Keys() {
  return ServiceInputKey::Container().Resolve(true).Get();
}

}  // namespace

ModelWindow* CloseWindowOnEscape::Window() {
  return ResolveParent<ModelWindow>();
}

void CloseWindowOnEscape::OnCreate() {
  if (ModelWindow* window = Window()) {
    visible_ = window->Visible.Subscribe([this](const bool& visible) { OnVisible(visible); });
  }
}

void CloseWindowOnEscape::OnDestroy() {
  // Unsubscribed first, so that no later change of Visible can take the key again.
  visible_.Reset();
  GiveKeyBack();
}

void CloseWindowOnEscape::OnVisible(const bool& visible) {
  if (visible) {
    TakeKey();
  } else {
    GiveKeyBack();
  }
}

void CloseWindowOnEscape::OnUpdate() {
  ModelWindow* window = Window();
  ServiceInputKey* keys = Keys();
  if (window == nullptr || keys == nullptr || !window->Visible.Value()) return;
  // Only a vacant key is taken here; OnVisible takes it without this test.
  if (!keys->Listeners().contains(engine::Key::kEscape)) TakeKey();
}

void CloseWindowOnEscape::TakeKey() {
  if (ServiceInputKey* keys = Keys()) {
    keys->Register(engine::Key::kEscape,
                   ServiceInputKey::Action(this, &CloseWindowOnEscape::Close));
  }
}

void CloseWindowOnEscape::GiveKeyBack() {
  if (ServiceInputKey* keys = Keys()) {
    // Names the same object and method as TakeKey does, so the two must change together.
    keys->Release(engine::Key::kEscape, ServiceInputKey::Action(this, &CloseWindowOnEscape::Close));
  }
}

void CloseWindowOnEscape::Close() {
  if (ModelWindow* window = Window()) window->Visible.SetValue(false);
}

}  // namespace modules::window
