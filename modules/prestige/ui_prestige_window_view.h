#pragma once

#include "core/ez_tween/ez.h"
#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace modules::prestige {

// The prestige window's picture: the new level at once, then the income growth fading in
// and counting up, and last the close button, which takes presses only once all is shown.
class UiPrestigeWindowView : public engine::Component {
 public:
  // Configuration, in seconds.
  float _animationDelay = 0.5f;
  float _showPassiveIncomeDuration = 0.4f;
  float _lerpPercentDelay = 0.2f;
  float _lerpPercentDuration = 0.75f;
  float _showButtonDelay = 0.2f;
  float _showButtonDuration = 0.5f;
  engine::Handle<engine::CanvasGroup> _passiveIncomeGroup;
  engine::Handle<engine::CanvasGroup> _buttonGroup;
  engine::Handle<engine::TextLabel> _prestigeLevelOutput;
  engine::Handle<engine::TextLabel> _passiveIncomePercent;
  engine::Handle<engine::Image> _button;

  void UpdateView(int prestigeLevel, int percent);

  // "+N%".
  static std::string PercentText(int percent);

 protected:
  void OnDestroy() override;

 private:
  void SetButtonClickable(bool clickable);

  core::ez_tween::EZQueuePtr _sequence;
};

}  // namespace modules::prestige
