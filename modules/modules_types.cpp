/*
 * Brings the type registrations of the game's modules together behind one call.
 * RegisterModuleTypes registers the debug type, runs the two local helpers, then passes the same
 * registry to one RegisterTypes function per module. The helpers hold the level management, screen
 * fade and window types, which are described here directly from their class headers. The order of
 * the calls matters where one module's fields or bases use types of another.
 */
#include "modules/modules_types.h"
#include "engine/content/field_checks.h"

#include "engine/content/type_registry.h"
#include "modules/ads/ads_types.h"
#include "modules/analytics_trackers/analytics_trackers_types.h"
#include "modules/boosters/boosters_types.h"
#include "modules/camera/camera_types.h"
#include "modules/conveyor/conveyor_types.h"
#include "modules/customers/customers_types.h"
#include "modules/debug/model_debug_info.h"
#include "modules/joystick/joystick_types.h"
#include "modules/level_management/bootstrapper/global_services.h"
#include "modules/level_management/bootstrapper/global_services_loader.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/level_management/splashscreen/model_splashscreen.h"
#include "modules/levels_map/levels_map_types.h"
#include "modules/looting/looting_types.h"
#include "modules/navigation/navigation_types.h"
#include "modules/new_level_ui/new_level_ui_types.h"
#include "modules/passive_income/passive_income_types.h"
#include "modules/player/player_types.h"
#include "modules/popup_new_product/popup_new_product_types.h"
#include "modules/prestige/prestige_types.h"
#include "modules/progression/level_bar/level_bar_types.h"
#include "modules/progression/progression_types.h"
#include "modules/quest_queue/quest_queue_types.h"
#include "modules/rechargeable_actions/rechargeable_actions_types.h"
#include "modules/restaurant_rating/restaurant_rating_types.h"
#include "modules/screen_fade/screen_fade_model.h"
#include "modules/screen_fade/screen_fade_presenter.h"
#include "modules/screen_fade/screen_fade_view.h"
#include "modules/stacking/stacking_types.h"
#include "modules/triggers/triggers_types.h"
#include "modules/window/close_window_on_escape.h"
#include "modules/window/model_window.h"

namespace modules {

namespace {

// The using directive stays inside the function, so the short namespace names do not spread to the
// rest of the file.
void RegisterLevelManagement(engine::TypeRegistry& registry) {
  using namespace level_management;
  registry.Asset<bootstrapper::GlobalServices>("GlobalServices")
      .Field("core", &bootstrapper::GlobalServices::core)
      .Field("global", &bootstrapper::GlobalServices::global)
      .Field("debug", &bootstrapper::GlobalServices::debug);
  // Required instead of Field: the loader has to be given its services asset, while the three
  // fields of that asset above are plain ones.
  registry.Component<bootstrapper::GlobalServicesLoader>("GlobalServicesLoader")
      .Required("services", &bootstrapper::GlobalServicesLoader::services);
  // prewarmSeconds may be 0 but not negative; loaderIndex is taken as it comes, with no range
  // check at this point.
  registry.Component<manager::ServiceSceneManager>("ServiceSceneManager")
      .Field("loaderIndex", &manager::ServiceSceneManager::loaderIndex)
      .Field("prewarmSeconds", &manager::ServiceSceneManager::prewarmSeconds,
             engine::checks::NotNegative<float>());
  registry.Component<splashscreen::ModelSplashscreen>("ModelSplashscreen");
}

// The directive covers screen_fade only, which is why the two window types below carry their
// namespace.
void RegisterScreenFadeAndWindow(engine::TypeRegistry& registry) {
  using namespace screen_fade;
  // The leading underscore is part of the name content uses, here and in the presenter and view. A
  // default duration of 0 is accepted.
  registry.Component<ScreenFadeModel>("ScreenFadeModel")
      .Field("_defaultDuration", &ScreenFadeModel::_defaultDuration,
             engine::checks::NotNegative<float>());
  // The presenter is where model and view meet: content links both to it, and the view's own
  // description has just its image.
  registry.Component<ScreenFadePresenter>("ScreenFadePresenter")
      .Field("_screenFadeModel", &ScreenFadePresenter::_screenFadeModel)
      .Field("_screenFadeView", &ScreenFadePresenter::_screenFadeView);
  registry.Component<ScreenFadeView>("ScreenFadeView").Field("_image", &ScreenFadeView::_image);
  registry.Component<window::ModelWindow>("ModelWindow");
  registry.Component<window::CloseWindowOnEscape>("CloseWindowOnEscape");
}

}  // namespace

void RegisterModuleTypes(engine::TypeRegistry& registry) {
  // A refresh interval of 0 passes the check; only negative values are refused.
  registry.Component<debug::ModelDebugInfo>("ModelDebugInfo")
      .Field("refreshSeconds", &debug::ModelDebugInfo::refreshSeconds,
             engine::checks::NotNegative<float>());
  RegisterLevelManagement(registry);
  RegisterScreenFadeAndWindow(registry);
  triggers::RegisterTypes(registry);
  camera::RegisterTypes(registry);
  // Has to stay ahead of stacking and looting. The channelIncome field of ComponentLootInventory,
  // for example, is a table record that this call registers, and looting does not register it
  // again.
  progression::RegisterTypes(registry);
  boosters::RegisterTypes(registry);
  passive_income::RegisterTypes(registry);
  rechargeable_actions::RegisterTypes(registry);
  prestige::RegisterTypes(registry);
  // Stacks and piles read progression tables; piles of money use the stacking grid size.
  stacking::RegisterTypes(registry);
  // ModelLootPile also names ProgressionBuilding as its base, one more reason to keep this call
  // after the progression one.
  looting::RegisterTypes(registry);
  conveyor::RegisterTypes(registry);
  customers::RegisterTypes(registry);
  analytics_trackers::RegisterTypes(registry);
  ads::RegisterTypes(registry);
  // The agent walkways, NMAgentConveyor and its runner, are registered by this call and not by the
  // conveyor module above.
  navigation::RegisterTypes(registry);
  joystick::RegisterTypes(registry);
  player::RegisterTypes(registry);
  // Not a repeat of the progression call above: this is another function, in the nested namespace
  // and with its own header.
  progression::level_bar::RegisterTypes(registry);
  new_level_ui::RegisterTypes(registry);
  quest_queue::RegisterTypes(registry);
  levels_map::RegisterTypes(registry);
  popup_new_product::RegisterTypes(registry);
  restaurant_rating::RegisterTypes(registry);
}

}  // namespace modules
