#pragma once

#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "modules/screen_fade/screen_fade_model.h"
#include "modules/screen_fade/screen_fade_view.h"

namespace modules::screen_fade {

// Shows the model's fade on the view: the image's alpha follows `Fade`, and while the
// screen is even slightly covered nothing below it can be touched.
class ScreenFadePresenter : public engine::Component {
 public:
  // Configuration.
  engine::Handle<ScreenFadeModel> _screenFadeModel;
  engine::Handle<ScreenFadeView> _screenFadeView;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnFade(const float& value);
};

}  // namespace modules::screen_fade
