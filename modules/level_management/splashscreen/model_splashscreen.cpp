/*
 * Drives the splash screen through three observable values that bindings read by name. Show sets
 * the text and, when the screen was hidden, restarts the bar through RunProgress; Hide only clears
 * Visible.
 */
#include "modules/level_management/splashscreen/model_splashscreen.h"

#include "core/ez_tween/ez.h"

namespace modules::level_management::splashscreen {

const core::mvvm::PropertyTable& ModelSplashscreen::Table() {
  static const core::mvvm::PropertyTable table = core::mvvm::PropertyTable(&AViewModel::Table())
                                                     .Add("Visible", &ModelSplashscreen::Visible)
                                                     .Add("Message", &ModelSplashscreen::Message)
                                                     .Add("Progress", &ModelSplashscreen::Progress);
  return table;
}

void ModelSplashscreen::OnCreate() {
  Container().Attach(engine::Handle<ModelSplashscreen>(this));
}

void ModelSplashscreen::OnDestroy() {
  Container().Detach(engine::Handle<ModelSplashscreen>(this));
}

void ModelSplashscreen::Show(const std::string& label) {
  Message.SetValue(label);
  // A second Show while the screen is up changes the text only, so the bar runs on instead of
  // jumping back to 0.
  if (Visible.Value()) return;
  Visible.SetValue(true);
  Progress.SetValue(0.0f);
  RunProgress();
}

void ModelSplashscreen::Hide() {
  Visible.SetValue(false);
}

void ModelSplashscreen::RunProgress() {
  // The callback holds a handle instead of a bare this, and skips the write once the handle yields
  // null.
  engine::Handle<ModelSplashscreen> self(this);
  core::ez_tween::EZ::Spawn()->Tween(kProgressSeconds, [self](const core::ez_tween::EZData& data) {
    if (ModelSplashscreen* splash = self.Get()) splash->Progress.SetValue(data.QuadOut());
  });
}

}  // namespace modules::level_management::splashscreen
