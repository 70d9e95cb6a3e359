/*
 * Describes the levels map's classes to the engine's type registry: each gets a type name, and its
 * configuration fields get a field name, a member pointer and, on some numbers, a check.
 * RegisterTypes passes one registry through five file-local helpers, each covering one group:
 * venue data, the map, its interface, the venue windows and the new-venue popup. No state is kept
 * here; every result goes into the registry. The strings are independent of the C++ names, so
 * renaming a member leaves its registered name unchanged until the string is edited too.
 */
#include "modules/levels_map/levels_map_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/levels_map/block_camera_scrolling.h"
#include "modules/levels_map/data/cafe_data.h"
#include "modules/levels_map/data/passive_income_data.h"
#include "modules/levels_map/level_map_part_model.h"
#include "modules/levels_map/level_map_part_presenter.h"
#include "modules/levels_map/levels_map_floor_model.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/levels_map_presenter.h"
#include "modules/levels_map/map_point.h"
#include "modules/levels_map/player_car_model.h"
#include "modules/levels_map/service_level_map.h"
#include "modules/levels_map/ui/canvas_levels_map_button.h"
#include "modules/levels_map/ui/trigger_purchase_new_level_provider.h"
#include "modules/levels_map/ui/ui_cafe_data_model.h"
#include "modules/levels_map/ui/ui_cafe_data_presenter.h"
#include "modules/levels_map/ui/ui_cafe_data_view.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"
#include "modules/levels_map/ui/ui_cafe_window_presenter.h"
#include "modules/levels_map/ui/ui_cafe_window_view.h"
#include "modules/levels_map/ui/ui_levels_map_button_model.h"
#include "modules/levels_map/ui/ui_levels_map_operations.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_animation.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_model.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_presenter.h"
#include "modules/levels_map/ui/ui_new_cafe_popup_view.h"
#include "modules/levels_map/ui/ui_required_level_display.h"
#include "modules/levels_map/ui/ui_show_cafe_data.h"

namespace modules::levels_map {

namespace {

using engine::checks::NotNegative;

// PassiveIncomeData goes in as a Record and CafeData as an Asset; the other helpers register only
// Components. Both types live in the nested data namespace, hence the local using lines.
void RegisterData(engine::TypeRegistry& registry) {
  using data::CafeData;
  using data::PassiveIncomeData;
  // The numbers of an income level have a floor at zero: 0 passes, -1 does not. incomePerSecond is
  // checked as a float, so it may be a fraction, while capacity and minGet are checked as whole
  // numbers.
  registry.Record<PassiveIncomeData>("PassiveIncomeData")
      .Field("currencyDefinition", &PassiveIncomeData::currencyDefinition)
      .Field("incomePerSecond", &PassiveIncomeData::incomePerSecond, NotNegative<float>())
      .Field("capacity", &PassiveIncomeData::capacity, NotNegative<int>())
      .Field("minGet", &PassiveIncomeData::minGet, NotNegative<int>());
  // _levelIndex is the one CafeData field added with Required instead of Field. Its check still
  // admits 0, so indices may start there.
  registry.Asset<CafeData>("CafeData")
      .Field("_name", &CafeData::_name)
      .Field("_icon", &CafeData::_icon)
      .Field("_requiredLevel", &CafeData::_requiredLevel, NotNegative<int>())
      .Required("_levelIndex", &CafeData::_levelIndex, NotNegative<int>())
      .Field("_prestigeNode", &CafeData::_prestigeNode)
      .Field("_passiveIncomeLevels", &CafeData::_passiveIncomeLevels);
}

// The member pointers reach only public configuration members. Private runtime state, such as
// _mainCamera and coverHeld_ in LevelsMapPresenter, cannot be named from a free function and stays
// out of the registry.
void RegisterMap(engine::TypeRegistry& registry) {
  // There is nothing to configure: the car collects its renderers and its default pose from its
  // own object in OnCreate.
  registry.Component<PlayerCarModel>("PlayerCarModel");
  registry.Component<LevelMapPartModel>("LevelMapPartModel")
      .Field("_animationTriggerKey", &LevelMapPartModel::_animationTriggerKey)
      .Field("_cameraLocalPosition", &LevelMapPartModel::_cameraLocalPosition)
      .Field("_progressionNode", &LevelMapPartModel::_progressionNode)
      .Field("_cafeData", &LevelMapPartModel::_cafeData)
      .Field("_playerCarModel", &LevelMapPartModel::_playerCarModel)
      .Field("_markerPoint", &LevelMapPartModel::_markerPoint)
      .Field("_cafeDataPoint", &LevelMapPartModel::_cafeDataPoint);
  registry.Component<LevelsMapFloorModel>("LevelsMapFloorModel")
      .Field("_parts", &LevelsMapFloorModel::_parts);
  registry.Component<LevelsMapModel>("LevelsMapModel")
      .Field("_uiLevelsMapOperations", &LevelsMapModel::_uiLevelsMapOperations)
      .Field("_playerCarModel", &LevelsMapModel::_playerCarModel)
      .Field("_animator", &LevelsMapModel::_animator)
      .Field("_floors", &LevelsMapModel::_floors)
      .Field("_cameraScrolling", &LevelsMapModel::_cameraScrolling)
      .Field("_camera", &LevelsMapModel::_camera);
  // The class starts _inFadeDuration at 0.5; the check admits 0 but no negative time. The other
  // three fields are handles, so a range check does not apply to them.
  registry.Component<LevelsMapPresenter>("LevelsMapPresenter")
      .Field("_inFadeDuration", &LevelsMapPresenter::_inFadeDuration, NotNegative<float>())
      .Field("_levelsMapModel", &LevelsMapPresenter::_levelsMapModel)
      .Field("_levelsMapCamera", &LevelsMapPresenter::_levelsMapCamera)
      .Field("_map", &LevelsMapPresenter::_map);
  registry.Component<LevelMapPartPresenter>("LevelMapPartPresenter");
  registry.Component<BlockCameraScrolling>("BlockCameraScrolling")
      .Field("_levelsMapModel", &BlockCameraScrolling::_levelsMapModel)
      .Field("_cafeWindowModel", &BlockCameraScrolling::_cafeWindowModel);
  // MapPoint compares sceneIndex with the scene manager's current value and passes it to
  // ChangeLevel, so it must use that manager's numbering. The check rules out negative numbers
  // only; 0 is the class default.
  registry.Component<MapPoint>("MapPoint")
      .Field("levelNode", &MapPoint::levelNode)
      .Field("sceneIndex", &MapPoint::sceneIndex, NotNegative<int>());
  // nextLevel is the node whose next upgrade decides NextLevelReady. When it is empty, OnUpdate
  // returns early and does not touch the flag.
  registry.Component<ServiceLevelMap>("ServiceLevelMap")
      .Field("nextLevel", &ServiceLevelMap::nextLevel);
}

// The using directive sits inside the function body, so the ui names do not spill into the rest of
// the file.
void RegisterMapInterface(engine::TypeRegistry& registry) {
  using namespace ui;
  registry.Component<UiLevelsMapButtonModel>("UiLevelsMapButtonModel")
      .Field("_node", &UiLevelsMapButtonModel::_node);
  registry.Component<CanvasLevelsMapButton>("CanvasLevelsMapButton")
      .Field("_node", &CanvasLevelsMapButton::_node)
      .Field("_requiredLevel", &CanvasLevelsMapButton::_requiredLevel);
  // _trigger is added with Required, unlike the fields of the other interface components in this
  // function, which use Field.
  registry.Component<TriggerPurchaseNewLevelProvider>("TriggerPurchaseNewLevelProvider")
      .Required("_trigger", &TriggerPurchaseNewLevelProvider::_trigger);
  // The two times are held at zero or above. The spawn offsets have no such check, since an offset
  // can point either way.
  registry.Component<UiLevelsMapOperations>("UiLevelsMapOperations")
      .Field("_updateMarkerDuration", &UiLevelsMapOperations::_updateMarkerDuration,
             NotNegative<float>())
      .Field("_showRequiredLevelsDelayBetween",
             &UiLevelsMapOperations::_showRequiredLevelsDelayBetween, NotNegative<float>())
      .Field("_markerOffsetOnSpawn", &UiLevelsMapOperations::_markerOffsetOnSpawn)
      .Field("_levelDisplayOffsetOnSpawn", &UiLevelsMapOperations::_levelDisplayOffsetOnSpawn)
      .Field("_canSpawnRequiredLevelLabels", &UiLevelsMapOperations::_canSpawnRequiredLevelLabels)
      .Field("_camera", &UiLevelsMapOperations::_camera)
      .Field("_levelsMapModel", &UiLevelsMapOperations::_levelsMapModel)
      .Field("_markerTransform", &UiLevelsMapOperations::_markerTransform)
      .Field("_canvas", &UiLevelsMapOperations::_canvas)
      .Field("_uiRequiredLevelDisplayPrefab",
             &UiLevelsMapOperations::_uiRequiredLevelDisplayPrefab);
  registry.Component<UiRequiredLevelDisplay>("UiRequiredLevelDisplay")
      .Field("_prefix", &UiRequiredLevelDisplay::_prefix)
      .Field("_rectTransform", &UiRequiredLevelDisplay::_rectTransform)
      .Field("_displayOutput", &UiRequiredLevelDisplay::_displayOutput);
}

// The venue data panel and the venue window are each split into a model, a view and a presenter.
// The models are registered without fields, and each presenter has fields for its model and its
// view, so the links within a trio are configuration and not fixed in code.
void RegisterVenueWindows(engine::TypeRegistry& registry) {
  using namespace ui;
  registry.Component<UiShowCafeData>("UiShowCafeData")
      .Field("_uiCafeDataModelPrefab", &UiShowCafeData::_uiCafeDataModelPrefab)
      .Field("_root", &UiShowCafeData::_root)
      .Field("_camera", &UiShowCafeData::_camera);
  registry.Component<UiCafeDataModel>("UiCafeDataModel");
  registry.Component<UiCafeDataPresenter>("UiCafeDataPresenter")
      .Field("_cafeDataModel", &UiCafeDataPresenter::_cafeDataModel)
      .Field("_cafeDataView", &UiCafeDataPresenter::_cafeDataView);
  registry.Component<UiCafeDataView>("UiCafeDataView")
      .Field("_prestigeView", &UiCafeDataView::_prestigeView)
      .Field("_lockedView", &UiCafeDataView::_lockedView)
      .Field("_unlockedView", &UiCafeDataView::_unlockedView)
      .Field("_unlockedSelectedView", &UiCafeDataView::_unlockedSelectedView)
      .Field("_requiredLevelPrefix", &UiCafeDataView::_requiredLevelPrefix)
      .Field("_requiredLevelOutput", &UiCafeDataView::_requiredLevelOutput)
      .Field("_unlockedCafeTitleOutput", &UiCafeDataView::_unlockedCafeTitleOutput)
      .Field("_prestigeLevelOutput", &UiCafeDataView::_prestigeLevelOutput)
      .Field("_defaultStar", &UiCafeDataView::_defaultStar)
      .Field("_emptyStar", &UiCafeDataView::_emptyStar)
      .Field("_stars", &UiCafeDataView::_stars);
  registry.Component<UiCafeWindowModel>("UiCafeWindowModel");
  // The view has fields for its icons, text outputs and buttons but none for the model; the
  // presenter below is the one that is given both sides.
  registry.Component<UiCafeWindowView>("UiCafeWindowView")
      .Field("_icon", &UiCafeWindowView::_icon)
      .Field("_currencyIcons", &UiCafeWindowView::_currencyIcons)
      .Field("_prestigeLevelOutput", &UiCafeWindowView::_prestigeLevelOutput)
      .Field("_currentIncomeOutput", &UiCafeWindowView::_currentIncomeOutput)
      .Field("_maxIncomeOutput", &UiCafeWindowView::_maxIncomeOutput)
      .Field("_travelButton", &UiCafeWindowView::_travelButton)
      .Field("_takeIncomeButton", &UiCafeWindowView::_takeIncomeButton)
      .Field("_takeIncomeRWButton", &UiCafeWindowView::_takeIncomeRWButton);
  registry.Component<UiCafeWindowPresenter>("UiCafeWindowPresenter")
      .Field("_model", &UiCafeWindowPresenter::_model)
      .Field("_view", &UiCafeWindowPresenter::_view)
      .Field("_passiveIncomeCardPrefab", &UiCafeWindowPresenter::_passiveIncomeCardPrefab);
}

// Follows the same split as the venue windows and adds an animation component, which has its own
// field for the popup model and none for the presenter.
void RegisterNewCafePopup(engine::TypeRegistry& registry) {
  using namespace ui;
  registry.Component<UiNewCafePopupModel>("UiNewCafePopupModel");
  registry.Component<UiNewCafePopupView>("UiNewCafePopupView")
      .Field("_title", &UiNewCafePopupView::_title)
      .Field("_icon", &UiNewCafePopupView::_icon)
      .Field("_button", &UiNewCafePopupView::_button);
  registry.Component<UiNewCafePopupPresenter>("UiNewCafePopupPresenter")
      .Field("_model", &UiNewCafePopupPresenter::_model)
      .Field("_view", &UiNewCafePopupPresenter::_view);
  // The delay and the four durations are checked against negative values, and 0 is accepted for
  // each. _fadeInAlpha and _scaleFactor are amounts and not times, so they are registered without
  // that check.
  registry.Component<UiNewCafePopupAnimation>("UiNewCafePopupAnimation")
      .Field("_animationDelay", &UiNewCafePopupAnimation::_animationDelay, NotNegative<float>())
      .Field("_fadeInAlpha", &UiNewCafePopupAnimation::_fadeInAlpha)
      .Field("_fadeInDuration", &UiNewCafePopupAnimation::_fadeInDuration, NotNegative<float>())
      .Field("_scaleIconDurationIn", &UiNewCafePopupAnimation::_scaleIconDurationIn,
             NotNegative<float>())
      .Field("_scaleIconDurationOut", &UiNewCafePopupAnimation::_scaleIconDurationOut,
             NotNegative<float>())
      .Field("_scaleFactor", &UiNewCafePopupAnimation::_scaleFactor)
      .Field("_appearingDuration", &UiNewCafePopupAnimation::_appearingDuration,
             NotNegative<float>())
      .Field("_popupModel", &UiNewCafePopupAnimation::_popupModel)
      .Field("_fade", &UiNewCafePopupAnimation::_fade)
      .Field("_icon", &UiNewCafePopupAnimation::_icon)
      .Field("_button", &UiNewCafePopupAnimation::_button)
      .Field("_buttonAndHeaderGroup", &UiNewCafePopupAnimation::_buttonAndHeaderGroup);
}

}  // namespace

// A new type belongs in the helper of its group. A new helper must also be called from here,
// because the helpers are file-local and nothing outside can reach them.
void RegisterTypes(engine::TypeRegistry& registry) {
  RegisterData(registry);
  RegisterMap(registry);
  RegisterMapInterface(registry);
  RegisterVenueWindows(registry);
  RegisterNewCafePopup(registry);
}

}  // namespace modules::levels_map
