#pragma once

#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/camera.h"
#include "engine/ui/rect_transform.h"
#include "modules/levels_map/ui/ui_cafe_data_model.h"

namespace modules::levels_map::ui {

// Puts a display over every venue of the floors that have something bought while the
// map is browsed, and keeps each on its venue as the camera moves.
class UiShowCafeData : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<engine::Template> _uiCafeDataModelPrefab;
  engine::Handle<engine::RectTransform> _root;
  engine::Handle<engine::Camera> _camera;

  static core::dependency_management::SingleContainer<UiShowCafeData>& Container() {
    return core::dependency_management::KelLocator::Single<UiShowCafeData>();
  }

  void SpawnCafeDataDisplays();
  void Clear();
  const std::vector<engine::Handle<UiCafeDataModel>>& Displays() const { return _uiCafeDataModels; }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void Place(UiCafeDataModel& display) const;

  std::vector<engine::Handle<UiCafeDataModel>> _uiCafeDataModels;
  engine::Subscription visible_;
};

}  // namespace modules::levels_map::ui
