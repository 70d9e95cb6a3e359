/*
 * Checks that content JSON reaches the engine's own components through the field tables
 * RegisterEngineTypes fills. LoadedScene does the work for most tests: it writes a one-scene
 * folder, builds a library over it, loads scene 0 into a world and runs one frame, after which At
 * finds components by object path. Tests that load good content first require an empty error list,
 * since one faulty field keeps the whole scene out. The parameterised suite takes the other side:
 * one bad component per row, the exact error line, and a world left without the object.
 */
#include "engine/engine_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "engine/math/spline_container.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio_source.h"
#include "engine/presentation/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "tests/support/content_errors.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// A content folder of one scene, written for the test and removed after it.
class SceneFolder {
 public:
  // build.json lists the scenes, and its one entry makes scene.json index 0, the index LoadedScene
  // asks for. scratch_ is already constructed when this body runs, which both writes rely on.
  explicit SceneFolder(const std::string& sceneJson) {
    Write("build.json", R"(["scene.json"])");
    Write("scene.json", sceneJson);
  }

  const fs::path& Dir() const { return scratch_.Path(); }

 private:
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(scratch_ / file) << text;
  }
  test_support::ScratchDir scratch_;
};

using test_support::ErrorLines;

// The engine's types, a content folder and a world that has loaded its scene.
class LoadedScene {
 public:
  // Members are built in the order they are declared, and this list leans on it: registry_ exists
  // before MakeRegistry fills it, and folder_ has written its files before library_ is given the
  // directory. Moving library_ above either would hand it an unbuilt object.
  explicit LoadedScene(const std::string& sceneJson)
      : folder_(sceneJson), library_(MakeRegistry(registry_), folder_.Dir()) {
    // The world needs the scene list before it can load by index. One frame follows the load, so
    // the tests see objects that have already been through a frame.
    world_.SetScenes(&library_.Scenes());
    load_ = world_.LoadScene(0);
    world_.Frame(kFrame);
  }

  const engine::ContentLibrary& Library() const { return library_; }
  engine::World& World() { return world_; }
  bool Failed() const { return load_->failed; }

  // Finds an object by its slash-separated path, then a component on it. It throws instead of
  // asserting because it returns a reference and gtest's fatal assertions need a void function;
  // gtest turns the exception into a failure of that test, with the path in the message.
  template <class T>
  T& At(std::string_view path) {
    GameObject* object = world_.Find(path);
    if (object == nullptr) throw std::runtime_error("no object " + std::string(path));
    T* c = object->GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component on " + std::string(path));
    return *c;
  }

 private:
  static const engine::TypeRegistry& MakeRegistry(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    return registry;
  }

  engine::LogCapture log_;  // a failed load logs an error; the test looks at the library
  engine::TypeRegistry registry_;
  SceneFolder folder_;
  engine::ContentLibrary library_;
  engine::MemoryPrefs prefs_;
  // Declared after prefs_ and library_, into which it is given pointers: members are destroyed in
  // reverse order, so the world goes first.
  engine::World world_{engine::WorldOptions{&prefs_}};
  std::shared_ptr<const engine::SceneLoadOperation> load_;
};

TEST(EngineTypes, EveryEngineComponentIsRegisteredByItsClassName) {
  engine::TypeRegistry registry;
  engine::RegisterEngineTypes(registry);
  // ElementsAre compares order as well as content, and the names are sorted, so a newly registered
  // component belongs at its alphabetical place here. Enums and records such as SplineKind or
  // AnimatorState are known to the registry too but are not in this list.
  EXPECT_THAT(
      registry.TypeNames(),
      ElementsAre("Animator", "AudioSource", "BoxCollider", "Camera", "Canvas", "CanvasGroup",
                  "CanvasRenderer", "CanvasScaler", "EventSystem", "Graphic", "GraphicRaycaster",
                  "Image", "LayoutElement", "LayoutGroup", "Material", "Mesh", "MeshFilter",
                  "MeshRenderer", "NavAgent", "NavMeshFloor", "NavMeshObstacle", "NavMeshSurface",
                  "ParticleSystem", "RectTransform", "Renderer", "Rigidbody", "ScrollRect",
                  "SkinnedMeshRenderer", "SplineContainer", "SpriteRenderer", "TextLabel"));
  // Graphic only lends its fields; Image is what content places.
  EXPECT_FALSE(registry.FindComponent("Graphic")->makeComponent);
  EXPECT_TRUE(
      registry.Inherits(*registry.FindComponent("Image"), *registry.FindComponent("Graphic")));
}

TEST(EngineTypes, CanvasElementsGetTheirFields) {
  LoadedScene scene(R"({"objects": [{
    "name": "Hud",
    "components": [
      {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 3,
       "sortingLayerName": "Ui", "planeDistance": 10, "targetDisplay": 1},
      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "scaleFactor": 2,
       "referenceResolution": [1080, 1920], "screenMatchMode": "Expand",
       "matchWidthOrHeight": 0.25},
      {"type": "GraphicRaycaster", "enabled": false},
      {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
       "ignoreParentGroups": true}
    ],
    "children": [{
      "name": "Bar",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 0.5],
         "anchoredPosition": [4, -8], "sizeDelta": [-20, 64]},
        {"type": "Image", "color": "#FF000080", "raycastTarget": false, "sprite": "bar_fill",
         "imageType": "Filled", "fillMethod": "Horizontal", "fillClockwise": false, "fillOrigin": 2,
         "preserveAspect": true, "fillAmount": 0.75}
      ]
    }]
  }]})");
  ASSERT_THAT(ErrorLines(scene.Library()), IsEmpty());
  ASSERT_FALSE(scene.Failed());

  const auto& canvas = scene.At<engine::Canvas>("Hud");
  EXPECT_EQ(canvas.GetRenderMode(), engine::RenderMode::kScreenSpaceCamera);
  EXPECT_EQ(canvas.SortingOrder(), 3);
  EXPECT_EQ(canvas.SortingLayerName(), "Ui");
  EXPECT_FLOAT_EQ(canvas.PlaneDistance(), 10.0f);
  EXPECT_EQ(canvas.TargetDisplay(), 1);

  const auto& scaler = scene.At<engine::CanvasScaler>("Hud");
  EXPECT_EQ(scaler.UiScaleMode(), engine::CanvasScaler::ScaleMode::kScaleWithScreenSize);
  EXPECT_FLOAT_EQ(scaler.ConstantScaleFactor(), 2.0f);
  EXPECT_EQ(scaler.ReferenceResolution(), Vec2(1080, 1920));
  EXPECT_EQ(scaler.GetScreenMatchMode(), engine::CanvasScaler::ScreenMatchMode::kExpand);
  EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.25f);

  EXPECT_FALSE(scene.At<engine::GraphicRaycaster>("Hud").Enabled());

  const auto& group = scene.At<engine::CanvasGroup>("Hud");
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_TRUE(group.IgnoreParentGroups());

  const auto& rect = scene.At<engine::RectTransform>("Hud/Bar");
  EXPECT_EQ(rect.AnchorMin(), Vec2(0, 1));
  EXPECT_EQ(rect.AnchorMax(), Vec2(1, 1));
  EXPECT_EQ(rect.Pivot(), Vec2(0, 0.5f));
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(4, -8));
  EXPECT_EQ(rect.SizeDelta(), Vec2(-20, 64));

  const auto& image = scene.At<engine::Image>("Hud/Bar");
  // The colour #FF000080 splits into the bytes FF, 00, 00 and 80; the last is alpha, 0x80 = 128,
  // which gives 128 / 255, about 0.502.
  EXPECT_EQ(image.GetColor(), engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_FALSE(image.RaycastTarget());
  EXPECT_EQ(image.Sprite(), "bar_fill");
  EXPECT_EQ(image.GetType(), engine::Image::Type::kFilled);
  EXPECT_EQ(image.GetFillMethod(), engine::Image::FillMethod::kHorizontal);
  EXPECT_FALSE(image.FillClockwise());
  EXPECT_EQ(image.FillOrigin(), 2);
  EXPECT_TRUE(image.PreserveAspect());
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
}

// Out-of-range fractions are clamped to 0..1, not reported: alpha 1.5 and fill 3 become 1, alpha
// -2 and fill -0.5 become 0. The error list stays empty, so the scene still loads.
TEST(EngineTypes, FractionsFromContentStayInTheirRange) {
  LoadedScene scene(R"([
    {"name": "Over", "components": [{"type": "CanvasGroup", "alpha": 1.5},
                                     {"type": "Image", "fillAmount": 3}]},
    {"name": "Under", "components": [{"type": "CanvasGroup", "alpha": -2},
                                      {"type": "Image", "fillAmount": -0.5}]}
  ])");
  ASSERT_THAT(ErrorLines(scene.Library()), IsEmpty());
  EXPECT_FLOAT_EQ(scene.At<engine::CanvasGroup>("Over").Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(scene.At<engine::Image>("Over").FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(scene.At<engine::CanvasGroup>("Under").Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(scene.At<engine::Image>("Under").FillAmount(), 0.0f);
}

// A hero that idles, jumps on a trigger and lands back when the jump has played.
constexpr const char* kAnimatorScene = R"([
  {"name": "Hero", "active": %ACTIVE%, "components": [{
    "type": "Animator", "speed": 1.5,
    "controller": {
      "parameters": [
        {"name": "Jump", "type": "Trigger"},
        {"name": "Carry", "type": "Bool", "defaultValue": 1},
        {"name": "Pace", "defaultValue": 0.5}
      ],
      "layers": [{
        "defaultState": "Idle",
        "states": [
          {"name": "Land", "length": 0.2},
          {"name": "Idle", "length": 2, "loop": true,
           "events": [{"name": "Blink", "normalizedTime": 0.5}]},
          {"name": "Jump", "length": 0.5, "speed": 2}
        ],
        "transitions": [
          {"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
          {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}
        ]
      }]
    }
  }]}
])";

// Swaps the placeholder for a JSON boolean, since the text is not valid JSON until then. It
// replaces the first match alone, so the placeholder may appear only once; were it gone, find
// would return npos and replace would throw std::out_of_range.
std::string AnimatorScene(bool active) {
  std::string text = kAnimatorScene;
  const std::string key = "%ACTIVE%";
  text.replace(text.find(key), key.size(), active ? "true" : "false");
  return text;
}

TEST(EngineTypes, AnimatorControllerFromContentDrivesTheAnimator) {
  LoadedScene scene(AnimatorScene(true));
  ASSERT_THAT(ErrorLines(scene.Library()), IsEmpty());
  auto& animator = scene.At<engine::Animator>("Hero");
  EXPECT_FLOAT_EQ(animator.Speed(), 1.5f);

  // States keep the order of the JSON: Land is 0, Idle 1 and Jump 2. Land comes first although
  // Idle is the default, so the check for Idle further down would fail if the first state were
  // played instead of defaultState.
  const auto& states = animator.Controller().layers.at(0).states;
  ASSERT_EQ(states.size(), 3u);
  EXPECT_FLOAT_EQ(states[2].length, 0.5f);
  EXPECT_FLOAT_EQ(states[2].speed, 2.0f);
  EXPECT_TRUE(states[1].loop);
  ASSERT_EQ(states[1].events.size(), 1u);
  EXPECT_EQ(states[1].events[0].name, "Blink");

  // Built at creation: the default state plays and the parameters hold their defaults.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // A parameter's default is written as a number whatever its type: 1 reads as true for the Bool
  // Carry. Pace names no type and is read as a float.
  EXPECT_TRUE(animator.GetBool("Carry"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Pace"), 0.5f);

  // The frame after this call lets the animator take the transition. The one to Jump names no from
  // state and applies while Idle plays; the way back waits for exit time 1, which a single frame
  // does not reach, so Jump is still current.
  animator.SetTrigger("Jump");
  scene.World().Frame(kFrame);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // Taking the transition uses the trigger up; left set, it could fire the jump again.
  EXPECT_FALSE(animator.IsTriggerSet(engine::Animator::StringToHash("Jump")));
}

// An inactive object is in the world and can be found, but its animator is not created until
// activation, so the controller from content has to be kept until then.
TEST(EngineTypes, AnimatorOnAnInactiveObjectTakesItsControllerWhenCreated) {
  LoadedScene scene(AnimatorScene(false));
  ASSERT_THAT(ErrorLines(scene.Library()), IsEmpty());
  GameObject* hero = scene.World().Find("Hero");
  ASSERT_NE(hero, nullptr);
  hero->SetActive(true);
  auto& animator = scene.At<engine::Animator>("Hero");
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(animator.GetBool("Carry"));
}

// Covers an animator without any content: a controller set before creation must survive it, so
// creation may not overwrite it with an empty one.
TEST(EngineTypes, AControllerGivenByCodeBeforeCreationIsKept) {
  engine::MemoryPrefs prefs;
  engine::World world(engine::WorldOptions{&prefs});
  GameObject& object = world.CreateObject("Npc");
  // Switched off before the animator is added, which puts its creation off until the activation
  // below and leaves room for SetController.
  object.SetActive(false);
  auto& animator = object.AddComponent<engine::Animator>();
  engine::AnimatorController controller;
  controller.layers.push_back({});
  controller.layers[0].states.push_back({});
  controller.layers[0].states[0].name = "Walk";
  animator.SetController(controller);
  object.SetActive(true);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST(EngineTypes, ParticleSystemGetsItsMainModule) {
  LoadedScene scene(R"([
    {"name": "Sparkle", "components": [{"type": "ParticleSystem", "main": {
      "duration": 2, "loop": true, "startDelay": 0.25, "startLifetime": 0.5,
      "startColor": "yellow", "playOnAwake": false}}]},
    {"name": "Puff", "components": [{"type": "ParticleSystem", "main": {"duration": 3}}]}
  ])");
  ASSERT_THAT(ErrorLines(scene.Library()), IsEmpty());
  const auto& sparkle = scene.At<engine::ParticleSystem>("Sparkle");
  EXPECT_FLOAT_EQ(sparkle.Main().duration, 2.0f);
  EXPECT_TRUE(sparkle.Main().loop);
  EXPECT_FLOAT_EQ(sparkle.Main().startDelay, 0.25f);
  EXPECT_FLOAT_EQ(sparkle.Main().startLifetime, 0.5f);
  EXPECT_EQ(sparkle.Main().startColor, engine::Color::FromHtmlString("yellow"));
  EXPECT_FALSE(sparkle.IsPlaying());
  // Settings left out keep their defaults; playing on awake is one of them.
  const auto& puff = scene.At<engine::ParticleSystem>("Puff");
  EXPECT_FLOAT_EQ(puff.Main().duration, 3.0f);
  EXPECT_FALSE(puff.Main().loop);
  EXPECT_TRUE(puff.IsPlaying());
}

TEST(EngineTypes, AudioSourceGetsItsSettings) {
  // A muted source still counts as playing, and 30 seconds of clip outlast the one frame
  // LoadedScene runs; the last check depends on both.
  LoadedScene scene(R"([{"name": "Music", "components": [{"type": "AudioSource",
    "clip": "theme", "volume": 0.4, "pitch": 1.2, "loop": true, "mute": true,
    "playOnAwake": true, "clipLength": 30}]}])");
  ASSERT_THAT(ErrorLines(scene.Library()), IsEmpty());
  const auto& source = scene.At<engine::AudioSource>("Music");
  EXPECT_EQ(source.clip, "theme");
  EXPECT_FLOAT_EQ(source.volume, 0.4f);
  EXPECT_FLOAT_EQ(source.pitch, 1.2f);
  EXPECT_TRUE(source.loop);
  EXPECT_TRUE(source.mute);
  EXPECT_FLOAT_EQ(source.clipLength, 30.0f);
  // Set before it was enabled, so it started on its own.
  EXPECT_TRUE(source.IsPlaying());
}

TEST(EngineTypes, PhysicsAndSplineComponentsGetTheirFields) {
  LoadedScene scene(R"([
    {"name": "Crate", "components": [
      {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2], "isTrigger": true},
      {"type": "Rigidbody", "mass": 4, "drag": 0.5, "angularDrag": 0.2, "useGravity": false,
       "isKinematic": true}
    ]},
    {"name": "Queue", "position": [10, 0, 0], "components": [
      {"type": "SplineContainer", "knots": [[0, 0, 0], [3, 0, 0], [3, 0, 4]],
       "closed": true, "kind": "Linear"}
    ]}
  ])");
  ASSERT_THAT(ErrorLines(scene.Library()), IsEmpty());
  const auto& box = scene.At<engine::BoxCollider>("Crate");
  EXPECT_EQ(box.center, Vec3(0, 0.5f, 0));
  EXPECT_EQ(box.size, Vec3(2, 1, 2));
  EXPECT_TRUE(box.isTrigger);

  const auto& body = scene.At<engine::Rigidbody>("Crate");
  EXPECT_FLOAT_EQ(body.mass, 4.0f);
  EXPECT_FLOAT_EQ(body.drag, 0.5f);
  EXPECT_FLOAT_EQ(body.angularDrag, 0.2f);
  EXPECT_FALSE(body.useGravity);
  EXPECT_TRUE(body.isKinematic);

  const auto& spline = scene.At<engine::SplineContainer>("Queue");
  EXPECT_THAT(spline.knots, ElementsAre(Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(3, 0, 4)));
  EXPECT_TRUE(spline.closed);
  EXPECT_EQ(spline.kind, engine::SplineKind::kLinear);
  // Straight legs 3 + 4 + 5 round the closed path.
  EXPECT_NEAR(spline.Length(), 12.0f, 1e-3f);
  // Evaluation adds the object's position, which the stored knots do not contain: the first knot
  // has x 0 and the object stands at x 10, so the path starts at 0 + 10 = 10.
  EXPECT_NEAR(spline.EvaluatePosition(0.0f).x, 10.0f, 1e-4f);
}

struct BadField {
  std::string component;  // one component object
  std::string line;       // what the library reports
};
// gtest finds this through the namespace of its argument and uses it to print a row, so a failure
// shows the component's JSON instead of raw bytes.
void PrintTo(const BadField& c, std::ostream* out) {
  *out << c.component;
}

class EngineTypesBadField : public ::testing::TestWithParam<BadField> {};

// One bad field costs the whole scene, not just its component: the library reports it, the load
// ends as failed and the object does not appear. ElementsAre with a single line also demands that
// nothing further is reported.
TEST_P(EngineTypesBadField, IsReportedAndTheSceneLoadsNothing) {
  const BadField& c = GetParam();
  // The row's component is pasted in as the only one of the only object, so error paths begin with
  // 0/components/0. The scene's root is a bare array here; with an objects key the path would
  // begin with objects/0.
  LoadedScene scene(R"([{"name": "Thing", "components": [)" + c.component + "]}]");
  EXPECT_THAT(ErrorLines(scene.Library()), ElementsAre(c.line));
  EXPECT_TRUE(scene.Failed());
  EXPECT_EQ(scene.World().Find("Thing"), nullptr);
}

// Lines are compared whole, so a change to a message's wording has to be made here too. Paths go
// down through nested records and array indexes, as in controller/layers/0/states/0/name for a
// nameless state. A value of the wrong kind is named by its kind ("got a string"), while a
// fraction or an array of the wrong length is quoted ("got 1.5", "got [1080]"). Enum values go by
// their content names, so kScaleWithScreenSize is refused for its k.
const BadField kBadFields[] = {
    {R"({"type": "Image", "color": 5})",
     R"(scene.json: 0/components/0/color: expected a colour ("#RRGGBB", "#RRGGBBAA", a colour name or [r, g, b, a]), got an integer)"},
    {R"({"type": "Image", "imageType": "Radial"})",
     R"(scene.json: 0/components/0/imageType: "Radial" is not a value of Image.Type (Simple, Sliced, Tiled, Filled))"},
    {R"({"type": "Image", "raycastTarget": "yes"})",
     "scene.json: 0/components/0/raycastTarget: expected true or false, got a string"},
    {R"({"type": "Image", "colour": "red"})",
     R"(scene.json: 0/components/0/colour: Image has no field "colour")"},
    {R"({"type": "Graphic"})",
     R"(scene.json: 0/components/0/type: component type "Graphic" is abstract)"},
    {R"({"type": "CanvasScaler", "referenceResolution": [1080]})",
     "scene.json: 0/components/0/referenceResolution: expected an array of 2 numbers, got [1080]"},
    {R"({"type": "CanvasScaler", "uiScaleMode": "kScaleWithScreenSize"})",
     R"(scene.json: 0/components/0/uiScaleMode: "kScaleWithScreenSize" is not a value of CanvasScaler.ScaleMode (ConstantPixelSize, ScaleWithScreenSize))"},
    {R"({"type": "Canvas", "sortingOrder": 1.5})",
     "scene.json: 0/components/0/sortingOrder: expected an integer, got 1.5"},
    {R"({"type": "CanvasGroup", "alpha": "half"})",
     "scene.json: 0/components/0/alpha: expected a number, got a string"},
    {R"({"type": "RectTransform", "pivot": [0.5, 0.5, 0]})",
     "scene.json: 0/components/0/pivot: expected an array of 2 numbers, got [0.5,0.5,0]"},
    {R"({"type": "ParticleSystem", "main": 2})",
     "scene.json: 0/components/0/main: expected an object of the fields of "
     "ParticleSystem.MainModule, got an integer"},
    {R"({"type": "Animator", "controller": {"layers": [{"states": [{"length": 1}]}]}})",
     "scene.json: 0/components/0/controller/layers/0/states/0/name: required field of "
     "AnimatorState is missing"},
    {R"({"type": "Animator", "controller": {"parameters": [{"name": "Go", "type": "Flag"}]}})",
     R"(scene.json: 0/components/0/controller/parameters/0/type: "Flag" is not a value of AnimatorParameterType (Float, Int, Bool, Trigger))"},
    {R"({"type": "AudioSource", "clip": 7})",
     "scene.json: 0/components/0/clip: expected a string, got an integer"},
    {R"({"type": "Rigidbody", "mass": [1]})",
     "scene.json: 0/components/0/mass: expected a number, got an array"},
    {R"({"type": "SplineContainer", "knots": [[0, 0]]})",
     "scene.json: 0/components/0/knots/0: expected an array of 3 numbers, got [0,0]"},
    {R"({"type": "SplineContainer", "kind": "Bezier"})",
     R"(scene.json: 0/components/0/kind: "Bezier" is not a value of SplineKind (CatmullRom, Linear))"},
};

// Makes one test per row, numbered from 0 in table order, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Fields, EngineTypesBadField, ::testing::ValuesIn(kBadFields));

}  // namespace
