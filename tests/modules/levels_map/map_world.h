/*
 * Builds a complete levels map in code, with the scene manager, floors, venues and their data, so
 * tests need no scene assets. The constructor wires everything under an inactive root, and Open()
 * then activates that root and runs one frame. Anything that must be in place when the map wakes,
 * such as the camera drag, has to be added between those two steps. Nodes and venue data are owned
 * here, while the world's components hold handles to them, which fixes the order of teardown.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/presentation/camera.h"
#include "engine/world/world.h"
#include "modules/camera/camera_drag.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/level_management/splashscreen/model_splashscreen.h"
#include "modules/levels_map/block_camera_scrolling.h"
#include "modules/levels_map/data/cafe_data.h"
#include "modules/levels_map/level_map_part_model.h"
#include "modules/levels_map/level_map_part_presenter.h"
#include "modules/levels_map/levels_map_floor_model.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/levels_map_presenter.h"
#include "modules/levels_map/ui/ui_cafe_window_model.h"
#include "modules/progression/nodes/progression_node.h"
#include "tests/modules/level_management/scene_flow_fixture.h"

namespace modules::levels_map::testing {

// A levels map built in code: floors of venues, each venue bought when its level is 1 or
// more, over a scene manager whose Current is `current`. The map is made active (and so
// created) by Open().
class MapWorld {
 public:
  // Venue levels floor by floor, e.g. {{1, 1, 0}, {0, 0}}.
  MapWorld(std::vector<std::vector<int>> floors, int current)
      : scenes_({"boot", "loader", "cafe", "eatery"}), flow_(scenes_) {
    // Stored before the manager is activated further down, so the manager starts with this value
    // already in the preferences.
    flow_.prefs.SetInt("Current", current);
    auto& splash = World().CreateObject("Splash");
    splash.AddComponent<level_management::splashscreen::ModelSplashscreen>();
    // The splash and the manager are kept because a purchase can change the scene, and tests still
    // read the manager afterwards.
    World().KeepAcrossLoads(splash);
    auto& managerObject = World().CreateObject("SceneManager");
    // Inactive until loaderIndex is set, so the manager does not wake with the wrong loader scene.
    managerObject.SetActive(false);
    manager = &managerObject.AddComponent<level_management::manager::ServiceSceneManager>();
    manager->loaderIndex = 1;
    World().KeepAcrossLoads(managerObject);
    managerObject.SetActive(true);

    auto& root = World().CreateObject("LevelsMap");
    // Left inactive on purpose: the children and handles below are attached first, and Open()
    // wakes the finished map.
    root.SetActive(false);
    auto& diorama = World().CreateObject("Diorama");
    diorama.SetParent(&root, false);
    map = &root.AddComponent<LevelsMapModel>();
    // Runs on across floors instead of restarting. With {{1, 1, 0}, {0, 0}} the first floor gets
    // level indices 0 to 2 and the second 3 and 4, matching the positions in `parts`.
    int index = 0;
    for (std::size_t f = 0; f < floors.size(); ++f) {
      auto& floorObject = World().CreateObject("Floor");
      floorObject.SetParent(&diorama, false);
      auto& floor = floorObject.AddComponent<LevelsMapFloorModel>();
      for (int level : floors[f]) {
        auto& partObject = World().CreateObject("Part");
        partObject.SetParent(&floorObject, false);
        auto& part = partObject.AddComponent<LevelMapPartModel>();
        partObject.AddComponent<LevelMapPartPresenter>();
        part._progressionNode = engine::Handle<progression::ProgressionNode>(&AddNode(level));
        part._cafeData = engine::Handle<data::CafeData>(&AddData(index++));
        floor._parts.emplace_back(&part);
        parts.push_back(&part);
      }
      map->_floors.emplace_back(&floor);
      floorModels.push_back(&floor);
    }
    presenter = &root.AddComponent<LevelsMapPresenter>();
    presenter->_levelsMapModel = engine::Handle<LevelsMapModel>(map);
    presenter->_map = engine::Handle<engine::GameObject>(&diorama);
  }
  ~MapWorld() {
    // The world goes before the assets its objects point at.
    flow_.tweens.reset();
    // World() dereferences this pointer, so nothing may use it from here on. The nodes and the
    // venue data are still alive at this point.
    flow_.world.reset();
  }

  // A map camera with its drag, held by the map's presenting and by a venue window; call
  // before Open().
  camera::CameraDrag& AddCameraDrag(ui::UiCafeWindowModel& window) {
    // Found by the name given in the constructor and dereferenced unchecked, so the two names must
    // stay the same.
    engine::GameObject& root = *World().Find("LevelsMap");
    auto& cameraObject = World().CreateObject("MapCamera");
    cameraObject.SetParent(&root, false);
    auto& cam = cameraObject.AddComponent<engine::Camera>();
    auto& drag = cameraObject.AddComponent<camera::CameraDrag>();
    drag._camera = engine::Handle<engine::Camera>(&cam);
    map->_cameraScrolling = engine::Handle<camera::CameraDrag>(&drag);
    auto& block = root.AddComponent<BlockCameraScrolling>();
    block._levelsMapModel = engine::Handle<LevelsMapModel>(map);
    block._cafeWindowModel = engine::Handle<ui::UiCafeWindowModel>(&window);
    return drag;
  }

  // Call once the extra wiring is done. The single frame gives the components a first update
  // before a test looks at them.
  void Open() {
    World().Find("LevelsMap")->SetActive(true);
    flow_.Frames(1);
  }
  void Frames(int count) { flow_.Frames(count); }
  engine::World& World() { return *flow_.world; }
  engine::MemoryPrefs& Prefs() { return flow_.prefs; }
  // Buys a venue as its pad does.
  void Buy(int index) {
    // The index counts venues across floors, as in `parts`. Each node has one upgrade, so this
    // suits a venue built at level 0; the frame afterwards lets the map react.
    parts[static_cast<std::size_t>(index)]->Node()->Upgrade(false);
    flow_.Frames(1);
  }

  level_management::manager::ServiceSceneManager* manager = nullptr;
  LevelsMapModel* map = nullptr;
  LevelsMapPresenter* presenter = nullptr;
  std::vector<LevelMapPartModel*> parts;
  std::vector<LevelsMapFloorModel*> floorModels;
  // Owns the venue data that the parts refer to through handles; entries must not be removed while
  // the world lives.
  std::vector<std::unique_ptr<data::CafeData>> datas;

 private:
  // Sets the level directly, without a purchase. The returned reference stays valid when the
  // vector grows, because the vector moves the pointers and not the nodes.
  progression::ProgressionNode& AddNode(int level) {
    auto node = std::make_unique<progression::ProgressionNode>();
    node->upgrades.resize(1);
    node->Level().SetValue(level);
    nodes_.push_back(std::move(node));
    return *nodes_.back();
  }
  data::CafeData& AddData(int levelIndex) {
    auto cafe = std::make_unique<data::CafeData>();
    cafe->_levelIndex = levelIndex;
    cafe->_name = "Venue " + std::to_string(levelIndex);
    datas.push_back(std::move(cafe));
    return *datas.back();
  }

  // Declared first: they outlive the world.
  std::vector<std::unique_ptr<progression::ProgressionNode>> nodes_;
  // Must stay ahead of flow_, which is constructed from it; members are built in declaration
  // order.
  modules::testing::NamedScenes scenes_;
  modules::testing::SceneFlowWorld flow_;
};

}  // namespace modules::levels_map::testing
