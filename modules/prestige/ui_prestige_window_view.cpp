/*
 * Plays the prestige window's reveal as one timed sequence. UpdateView writes the level, resets
 * the rest to hidden and queues fades, the percentage count and the release of the button. Each
 * queued step reaches the view through a handle, and _sequence keeps the queue so that a new raise
 * or OnDestroy can clear it.
 */
#include "modules/prestige/ui_prestige_window_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace modules::prestige {

namespace {

using core::ez_tween::EZData;

// Wraps a step so that it looks the view up when it runs and does nothing if the view is gone by
// then. Capturing the handle instead of this is what makes that test possible.
template <class F>
core::ez_tween::EZAction Guarded(const engine::Handle<UiPrestigeWindowView>& self, F action) {
  return [self, action = std::move(action)](const EZData& data) mutable {
    if (UiPrestigeWindowView* view = self.Get()) action(*view, data);
  };
}

void SetAlpha(const engine::Handle<engine::CanvasGroup>& group, float alpha) {
  if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}

}  // namespace

std::string UiPrestigeWindowView::PercentText(int percent) {
  return fmt::format("+{}%", percent);
}

void UiPrestigeWindowView::SetButtonClickable(bool clickable) {
  if (engine::Image* button = _button.Get()) button->SetRaycastTarget(clickable);
}

void UiPrestigeWindowView::UpdateView(int prestigeLevel, int percent) {
  if (engine::TextLabel* level = _prestigeLevelOutput.Get()) {
    level->SetText(std::to_string(prestigeLevel));
  }
  if (engine::TextLabel* text = _passiveIncomePercent.Get()) text->SetText(PercentText(0));
  // A reveal still running is cleared first, or its remaining steps would write over the new one.
  if (_sequence) _sequence->Clear();
  SetAlpha(_passiveIncomeGroup, 0.0f);
  SetAlpha(_buttonGroup, 0.0f);
  // Blocks presses until the last step of the sequence turns them on again.
  SetButtonClickable(false);
  const engine::Handle<UiPrestigeWindowView> self(this);
  _sequence = core::ez_tween::EZ::Spawn();
  // With the default timings the income fades in from 0.5 to 0.9 s, the count runs from 1.1 to
  // 1.85 s, and the button fades in from 2.05 to 2.55 s.
  _sequence->Delay(_animationDelay)
      .Tween(_showPassiveIncomeDuration,
             Guarded(self, [](UiPrestigeWindowView& v,
                              const EZData& d) { SetAlpha(v._passiveIncomeGroup, d.Linear); }))
      .Delay(_lerpPercentDelay)
      .Tween(_lerpPercentDuration,
             Guarded(self,
                     [percent](UiPrestigeWindowView& v, const EZData& d) {
                       const float progress = std::clamp(d.Linear, 0.0f, 1.0f);
                       // The cast cuts the fraction: for 50 percent, half way shows +25%. For 12,
                       // a progress of 0.99 gives 11.88 and shows +11%, so the full figure appears
                       // only at the end.
                       const int shown = static_cast<int>(progress * static_cast<float>(percent));
                       if (engine::TextLabel* text = v._passiveIncomePercent.Get()) {
                         text->SetText(PercentText(shown));
                       }
                     }))
      .Delay(_showButtonDelay)
      .Tween(_showButtonDuration,
             Guarded(self, [](UiPrestigeWindowView& v,
                              const EZData& d) { SetAlpha(v._buttonGroup, d.Linear); }))
      .Call(Guarded(self,
                    [](UiPrestigeWindowView& v, const EZData&) { v.SetButtonClickable(true); }));
}

void UiPrestigeWindowView::OnDestroy() {
  if (_sequence) _sequence->Clear();
  _sequence.reset();
}

}  // namespace modules::prestige
