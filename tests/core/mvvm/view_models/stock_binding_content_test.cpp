/*
 * Loads whole scenes from JSON and checks that the activity, animation, label and canvas bindings,
 * with the camera and UI records beside them, receive their fields. The fixture fills a registry
 * once; Load() then writes a scene to a scratch folder, reads it through a ContentLibrary and runs
 * it in the world only if there were no errors. Tests inspect the returned errors first and then
 * reach live components by object path through At(). A last test registers some shared types in
 * advance to check that the registration accepts them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/mvvm/comparsion_mode.h"
#include "core/mvvm/view_models/activity_animation_label_canvas_types.h"
#include "core/mvvm/view_models/animation/bind_animator_ik_goal.h"
#include "core/mvvm/view_models/bind_active_float.h"
#include "core/mvvm/view_models/bind_active_int_range.h"
#include "core/mvvm/view_models/bind_camera_layer_mask.h"
#include "core/mvvm/view_models/label/bind_label.h"
#include "core/mvvm/view_models/unity_canvas/bind_canvas_translate.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/camera_types.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_widget_types.h"
#include "engine/world/world.h"
#include "tests/support/content_errors.h"
#include "tests/support/scratch_dir.h"

namespace core::mvvm::view_models {
namespace {

namespace fs = std::filesystem;

// The game's registrations, with those of these bindings and records added unless the
// game's own lists already hold them.
void RegisterStockBindingTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  // One name stands for its whole group: finding TextLabel means that the UI widgets are taken as
  // registered, and Camera does the same for the camera types.
  if (registry.FindComponent("TextLabel") == nullptr) engine::RegisterUiWidgetTypes(registry);
  if (registry.FindComponent("Camera") == nullptr) engine::RegisterCameraTypes(registry);
  core::RegisterCoreTypes(registry);
  // Asked only after the core registration, because that call may already have brought these
  // bindings in.
  if (registry.FindComponent("BindCanvasTranslate") == nullptr) {
    RegisterActivityAnimationLabelCanvasTypes(registry);
  }
}

// A content folder holding one scene, removed after the test.
class SceneFolder {
 public:
  explicit SceneFolder(const std::string& sceneJson) {
    // Each temporary stream closes at the end of its statement, so both files are complete when
    // the constructor returns.
    std::ofstream(scratch_ / "build.json") << R"(["scene.json"])";
    std::ofstream(scratch_ / "scene.json") << sceneJson;
  }
  const fs::path& Dir() const { return scratch_.Path(); }

 private:
  test_support::ScratchDir scratch_;
};

class StockBindingContentTest : public ::testing::Test {
 protected:
  StockBindingContentTest() { RegisterStockBindingTypes(registry); }

  // Returns the content errors, one string for each, and leaves the world without a scene if there
  // are any. An empty result means that the scene was loaded and one frame has run, so At() can be
  // used.
  std::vector<std::string> Load(const std::string& sceneJson) {
    // Folder and library are kept as members because the world goes on holding a pointer to the
    // library's scenes after this call.
    folder = std::make_unique<SceneFolder>(sceneJson);
    library = std::make_unique<engine::ContentLibrary>(registry, folder->Dir());
    std::vector<std::string> errors = test_support::ErrorLines(*library);
    if (errors.empty()) {
      world.SetScenes(&library->Scenes());
      world.LoadScene(0);
      world.Frame(1.0f / 60.0f);
    }
    return errors;
  }
  // Throws instead of returning null, so a missing object or component ends the test with the path
  // in the message and callers can use the result directly.
  template <class T>
  T& At(std::string_view path) {
    engine::GameObject* object = world.Find(path);
    if (object == nullptr) throw std::runtime_error("no object " + std::string(path));
    T* c = object->GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component on " + std::string(path));
    return *c;
  }

  engine::LogCapture log;
  engine::TypeRegistry registry;
  std::unique_ptr<SceneFolder> folder;
  std::unique_ptr<engine::ContentLibrary> library;
  engine::MemoryPrefs prefs;
  // Declared last and so destroyed first, while the prefs and the library's scenes that it points
  // to still exist.
  engine::World world{engine::WorldOptions{&prefs}};
};

TEST_F(StockBindingContentTest, BindingsAndRecordsReadTheirFieldsFromContent) {
  // The scene has no view model, so the bindings have nothing to follow and keep the values read
  // from content. References such as Hud/Window point to a child that appears later in the same
  // file.
  const auto errors = Load(R"({"objects": [{
    "name": "Hud",
    "components": [
      {"type": "Camera", "cullingMask": 6, "orthographic": true},
      {"type": "BindCameraLayerMask", "property": "Zoomed", "onTrue": 1, "onFalse": 2},
      {"type": "BindActiveFloat", "property": "Speed", "mode": "Max", "condition": 1.5},
      {"type": "BindActiveIntRange", "property": "Count",
       "condition": {"min": 2, "max": 5, "invert": true}},
      {"type": "BindAnimatorIKGoal", "property": "Holding", "goal": "RightFoot",
       "target": {"ref": "Hud/Window"}},
      {"type": "BindCanvasTranslate", "property": "Open", "duration": 0.5,
       "offPos": [0, -300], "offScale": [0.5, 0.5],
       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
       "_window": {"ref": "Hud/Window", "component": "RectTransform"}},
      {"type": "LayoutGroup", "axis": "Horizontal", "spacing": 8,
       "padding": {"left": 4, "top": 2}},
      {"type": "ScrollRect", "content": {"ref": "Hud/Window", "component": "RectTransform"},
       "horizontal": true, "vertical": false}
    ],
    "children": [{
      "name": "Window",
      "components": [
        {"type": "RectTransform"},
        {"type": "TextLabel", "text": "5<sprite name=cash>", "fontSize": 24,
         "alignment": "Left", "color": "#00FF00"},
        {"type": "BindLabel", "property": "Amount", "mask": "x{0}"},
        {"type": "LayoutElement", "ignoreLayout": true}
      ]
    }]
  }]})");
  // Has to stop the test here: after an error no scene was loaded, and each At() below would
  // throw.
  ASSERT_THAT(errors, ::testing::IsEmpty());

  // Still the camera's own 6 and not the 1 or 2 of the layer mask binding beside it, which has had
  // no property to act on.
  EXPECT_EQ(At<engine::Camera>("Hud").CullingMask(), 6u);
  EXPECT_EQ(At<BindCameraLayerMask>("Hud").onFalse, 2u);
  EXPECT_EQ(At<BindActiveFloat>("Hud").mode, ComparsionMode::Max);
  EXPECT_FLOAT_EQ(At<BindActiveFloat>("Hud").condition, 1.5f);
  // The members are min, max and invert, in that order.
  EXPECT_EQ(At<BindActiveIntRange>("Hud").condition, (utils::ComparisonRange<int>{2, 5, true}));
  const auto& goal = At<animation::BindAnimatorIKGoal>("Hud");
  EXPECT_EQ(goal.goal, engine::AvatarIKGoal::kRightFoot);
  // The path in the content has become a handle to the live child object.
  EXPECT_EQ(goal.target.Get(), world.Find("Hud/Window"));
  const auto& translate = At<unity_canvas::BindCanvasTranslate>("Hud");
  EXPECT_EQ(translate.property, "Open");
  EXPECT_FLOAT_EQ(translate.duration, 0.5f);
  EXPECT_EQ(translate.offPos, engine::Vec2(0.0f, -300.0f));
  // Midway between the keys (0, 0) and (1, 1) the curve gives 0.5.
  EXPECT_FLOAT_EQ(translate.curve.Evaluate(0.5f), 0.5f);
  // The "component" entry in the reference makes the handle lead to the RectTransform instead of
  // its object.
  EXPECT_EQ(translate._window.Get(), &At<engine::RectTransform>("Hud/Window"));
  const auto& group = At<engine::LayoutGroup>("Hud");
  EXPECT_EQ(group.GetAxis(), engine::LayoutGroup::Axis::kHorizontal);
  // Left is the first member and top the third; the two sides that the content leaves out stay 0.
  EXPECT_EQ(group.Padding(), (engine::LayoutPadding{4.0f, 0.0f, 2.0f, 0.0f}));
  EXPECT_EQ(At<engine::ScrollRect>("Hud").Content(), &At<engine::RectTransform>("Hud/Window"));
  const auto& text = At<engine::TextLabel>("Hud/Window");
  // The text splits into the plain "5" and the sprite tag, which makes two runs.
  EXPECT_EQ(text.Runs().size(), 2u);
  EXPECT_EQ(text.GetAlignment(), engine::TextLabel::Alignment::kLeft);
  EXPECT_EQ(text.GetColor(), engine::kColorGreen);
  EXPECT_EQ(At<label::BindLabel>("Hud/Window").mask, "x{0}");
}

TEST_F(StockBindingContentTest, ABadFieldIsReportedAndNothingOfTheFileLoads) {
  const auto errors = Load(R"({"objects": [{
    "name": "Hud",
    "components": [{"type": "BindActiveInt", "property": "Count", "mode": "Sometimes"}]
  }]})");
  // One unknown mode name gives exactly one error, and Load() returns it without handing the
  // scenes to the world.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("Sometimes"));
}

TEST(StockBindingTypesTest, ComparisonsDeclaredElsewhereFirstAreKept) {
  engine::TypeRegistry registry;
  // The enum is declared with just one of its values and the record below without fields. The
  // registration must accept both as they are and still add the bindings that use them.
  registry.Enum<ComparsionMode>("ComparsionMode").Value("Exact", ComparsionMode::Exact);
  registry.Record<utils::ComparisonRange<int>>("ComparisonRangeInt");
  EXPECT_NO_THROW(RegisterActivityAnimationLabelCanvasTypes(registry));
  EXPECT_NE(registry.FindComponent("BindActiveIntRange"), nullptr);
}

}  // namespace
}  // namespace core::mvvm::view_models
