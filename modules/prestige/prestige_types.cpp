/*
 * Registers the prestige window's model, presenter and view, the component that opens the window,
 * and the button that buys a prestige step. References between these parts are fields set in
 * content, while timings are checked as they are registered.
 */
#include "modules/prestige/prestige_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/prestige/show_prestige_window_on_node_upgraded.h"
#include "modules/prestige/ui_prestige_button.h"
#include "modules/prestige/ui_prestige_window_model.h"
#include "modules/prestige/ui_prestige_window_presenter.h"
#include "modules/prestige/ui_prestige_window_view.h"

namespace modules::prestige {

void RegisterTypes(engine::TypeRegistry& registry) {
  using engine::checks::NotNegative;
  // Has no fields to configure: its data arrives at run time through Show.
  registry.Component<UiPrestigeWindowModel>("UiPrestigeWindowModel");
  // The presenter is the link between the other two: it listens to _model and writes to _view.
  registry.Component<UiPrestigeWindowPresenter>("UiPrestigeWindowPresenter")
      .Field("_model", &UiPrestigeWindowPresenter::_model)
      .Field("_view", &UiPrestigeWindowPresenter::_view);
  // Delays and durations may be zero but not negative, as they become steps of one timed sequence.
  // The groups, labels and button are references and carry no check.
  registry.Component<UiPrestigeWindowView>("UiPrestigeWindowView")
      .Field("_animationDelay", &UiPrestigeWindowView::_animationDelay, NotNegative<float>())
      .Field("_showPassiveIncomeDuration", &UiPrestigeWindowView::_showPassiveIncomeDuration,
             NotNegative<float>())
      .Field("_lerpPercentDelay", &UiPrestigeWindowView::_lerpPercentDelay, NotNegative<float>())
      .Field("_lerpPercentDuration", &UiPrestigeWindowView::_lerpPercentDuration,
             NotNegative<float>())
      .Field("_showButtonDelay", &UiPrestigeWindowView::_showButtonDelay, NotNegative<float>())
      .Field("_showButtonDuration", &UiPrestigeWindowView::_showButtonDuration,
             NotNegative<float>())
      .Field("_passiveIncomeGroup", &UiPrestigeWindowView::_passiveIncomeGroup)
      .Field("_buttonGroup", &UiPrestigeWindowView::_buttonGroup)
      .Field("_prestigeLevelOutput", &UiPrestigeWindowView::_prestigeLevelOutput)
      .Field("_passiveIncomePercent", &UiPrestigeWindowView::_passiveIncomePercent)
      .Field("_button", &UiPrestigeWindowView::_button);
  // Needs no fields, since it finds the map and the window through their containers.
  registry.Component<ShowPrestigeWindowOnNodeUpgraded>("ShowPrestigeWindowOnNodeUpgraded");
  registry.Component<UiPrestigeButton>("UiPrestigeButton")
      .Field("_window", &UiPrestigeButton::_window)
      .Field("_button", &UiPrestigeButton::_button)
      .Field("_image", &UiPrestigeButton::_image)
      .Field("_priceOutput", &UiPrestigeButton::_priceOutput);
}

}  // namespace modules::prestige
