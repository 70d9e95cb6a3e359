/*
 * Closes the map, then clears what its interface has put on screen; without a map it does nothing,
 * and without the operations object it only hides the map.
 */
#include "modules/levels_map/ui/map_exit.h"

#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/ui_levels_map_operations.h"

namespace modules::levels_map::ui {

void LeaveMap() {
  LevelsMapModel* map = LevelsMapModel::Container().Resolve(true).Get();
  if (map == nullptr) return;
  map->Hide();
  if (UiLevelsMapOperations* operations = map->UiOperations()) {
    operations->HideMarker();
    operations->ClearSequences();
    operations->ClearRequiredLevelDisplays();
  }
}

}  // namespace modules::levels_map::ui
