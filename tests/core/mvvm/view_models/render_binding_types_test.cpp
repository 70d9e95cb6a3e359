/*
 * Checks that render records and bindings can be named and configured from JSON content. One test
 * asks a filled TypeRegistry for the names that scenes use; the others write a small content
 * folder to disk, read it through a ContentLibrary and look at the loaded world or at the reported
 * errors. The registry has to be filled before the library reads the folder, and the library's
 * errors are checked before its scenes are handed to the world.
 */
#include "core/mvvm/view_models/render_binding_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/core_types.h"
#include "core/ez_tween/gradient.h"
#include "core/mvvm/view_models/mesh/bind_blend_shape.h"
#include "core/mvvm/view_models/particles/bind_particle_int_one_shot.h"
#include "core/mvvm/view_models/unity_image/bind_image.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/presentation/material.h"
#include "engine/presentation/mesh_filter.h"
#include "engine/presentation/render_types.h"
#include "engine/presentation/skinned_mesh_renderer.h"
#include "engine/presentation/sprite_renderer.h"
#include "engine/ui/pointer_types.h"
#include "engine/world/world.h"
#include "tests/support/scratch_dir.h"

namespace core::mvvm::view_models {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

void RegisterAll(engine::TypeRegistry& registry) {
  // The engine's and the framework's registrations include the render records and bindings.
  engine::RegisterEngineTypes(registry);
  RegisterCoreTypes(registry);
}

// A content folder with a material, a mesh and one scene, removed after the test.
class ContentFolder {
 public:
  // Only the scene text varies between tests; the material and the mesh are the same each time,
  // and scenes refer to them by their path within the folder.
  explicit ContentFolder(const std::string& scene) {
    // The subfolder must exist before the looks are written, since opening an output stream does
    // not create directories.
    fs::create_directories(scratch_ / "looks");
    // Lists the scenes by file; LoadScene(0) picks the first entry.
    Write("build.json", R"(["scene.json"])");
    Write("scene.json", scene);
    Write("looks/red.json", R"({"type": "Material", "guid": "look-red", "shader": "Toon",
      "color": "#FF0000", "floats": [{"name": "_Arc1", "value": 90}]})");
    // face.obj is only named here and never written, yet the folder still loads without errors.
    // The two blend shape names are the source of the count of 2 read through the skinned
    // renderer.
    Write("looks/face.json", R"({"type": "Mesh", "guid": "look-face", "source": "face.obj",
      "blendShapes": ["smile", "blink"]})");
  }
  const fs::path& Dir() const { return scratch_.Path(); }

 private:
  void Write(const std::string& file, const std::string& text) const {
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // library reads the folder.
    std::ofstream(scratch_ / file) << text;
  }
  test_support::ScratchDir scratch_;
};

TEST(RenderBindingTypes, RegisterBesideTheEngineAndCoreTypes) {
  engine::TypeRegistry registry;
  RegisterAll(registry);
  for (const char* name : {"BindBlendShape",
                           "BindMesh",
                           "BindMeshColor",
                           "BindMeshMaterial",
                           "BindSkinnedMaterial",
                           "BindSkinnedMesh",
                           "BindSkinnedMeshColor",
                           "BindSkinnedMaterialInt",
                           "BindParticleActive",
                           "BindParticleActiveFloat",
                           "BindParticleActiveInt",
                           "BindParticleBoolOneShot",
                           "BindParticleColor",
                           "BindParticleGradient",
                           "BindParticleIntOneShot",
                           "BindParticleOneShot",
                           "BindImageClick",
                           "BindImageClickArgInt",
                           "BindImageClickBoolSet",
                           "BindImageClickBoolToggle",
                           "BindImageColor",
                           "BindImageColorGradient",
                           "BindImageColorToggle",
                           "BindImageContent",
                           "BindImageFill",
                           "BindImageToggle",
                           "BindSpriteColor",
                           "BindSpriteRendererColorGradient",
                           "BindSpriteRendererContent",
                           "BindSpriteRendererToggle",
                           "BindSpriteFill",
                           "MeshFilter",
                           "MeshRenderer",
                           "SkinnedMeshRenderer",
                           "SpriteRenderer",
                           "CanvasRenderer",
                           "EventSystem"}) {
    const engine::TypeEntry* entry = registry.FindComponent(name);
    // An unknown name gives null, so this has to stop the test before the entry is used.
    ASSERT_NE(entry, nullptr) << name;
    // An entry can exist without a factory, as Renderer does below. Its name is then known, but no
    // component can be made from it, so finding the entry is not enough here.
    EXPECT_TRUE(entry->makeComponent) << name;
  }
  EXPECT_NE(registry.FindAsset("Material"), nullptr);
  EXPECT_NE(registry.FindAsset("Mesh"), nullptr);
  EXPECT_FALSE(registry.FindComponent("Renderer")->makeComponent) << "lends its fields only";
}

TEST(RenderBindingTypes, ScenesConfigureRecordsAndBindings) {
  engine::LogCapture log;
  engine::TypeRegistry registry;
  RegisterAll(registry);
  // One object carries records and bindings together, so a single load covers asset references, a
  // nested sprite, colours by name and by hex code, enums by name and a gradient. The scene has no
  // view model: the checks concern the fields filled from content, not the bindings at work.
  ContentFolder folder(R"({"objects": [{
    "name": "Chef",
    "components": [
      {"type": "SkinnedMeshRenderer", "mesh": {"asset": "looks/face.json"},
       "materials": [{"asset": "looks/red.json"}]},
      {"type": "MeshFilter", "mesh": {"asset": "looks/face.json"}},
      {"type": "SpriteRenderer", "sprite": {"name": "tip"}, "color": "red", "sortingOrder": 2},
      {"type": "BindBlendShape", "property": "Smile", "index": 1, "maxValue": 80},
      {"type": "BindParticleIntOneShot", "property": "Level", "mode": "Min", "condition": 5},
      {"type": "BindImageColorGradient", "property": "Heat", "gradient": {
        "colorKeys": [{"color": "#00FF00", "time": 0}], "alphaKeys": [{"alpha": 0.5, "time": 1}],
        "mode": "Fixed"}},
      {"type": "BindImageToggle", "property": "Open", "onTrue": {"name": "open"}},
      {"type": "EventSystem"},
      {"type": "CanvasRenderer"}
    ]}]})");
  // Declared before the world, and so destroyed after it, because the world is given a pointer to
  // this library's scenes.
  engine::ContentLibrary library(registry, folder.Dir());
  ASSERT_THAT(library.Errors(), IsEmpty());
  engine::MemoryPrefs prefs;
  engine::World world(engine::WorldOptions{&prefs});
  world.SetScenes(&library.Scenes());
  auto load = world.LoadScene(0);
  // The load completes during a frame, so its outcome is read only after this one has run.
  world.Frame(1.0f / 60.0f);
  ASSERT_FALSE(load->failed);
  engine::GameObject& chef = *world.Find("Chef");

  auto& skin = *chef.GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin.SharedMesh(), nullptr);
  EXPECT_EQ(skin.BlendShapeCount(), 2);
  const engine::Material* red = skin.SharedMaterial(0);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Shader(), "Toon");
  // The 90 written under this name in red.json comes back through the id made from the same name.
  EXPECT_FLOAT_EQ(red->GetFloat(engine::Material::PropertyToID("_Arc1")), 90.0f);
  // Both components name the same file, and equal pointers mean that they share one Mesh instead
  // of each holding a copy.
  EXPECT_EQ(chef.GetComponent<engine::MeshFilter>()->SharedMesh(), skin.SharedMesh());
  EXPECT_EQ(chef.GetComponent<engine::SpriteRenderer>()->GetSprite().name, "tip");

  EXPECT_EQ(chef.GetComponent<mesh::BindBlendShape>()->index, 1);
  EXPECT_FLOAT_EQ(chef.GetComponent<mesh::BindBlendShape>()->maxValue, 80.0f);
  EXPECT_EQ(chef.GetComponent<particles::BindParticleIntOneShot>()->mode, ComparsionMode::Min);
  const ez_tween::Gradient& heat =
      chef.GetComponent<unity_image::BindImageColorGradient>()->gradient;
  EXPECT_EQ(heat.mode, ez_tween::GradientMode::Fixed);
  // With a single key of each kind, that key holds over the whole range, before its time as well
  // as after it. Green from time 0 and the alpha of 0.5 from time 1 therefore both apply at 0.5.
  EXPECT_EQ(heat.Evaluate(0.5f), engine::Color(0, 1, 0, 0.5f));
  EXPECT_EQ(chef.GetComponent<unity_image::BindImageToggle>()->onTrue.name, "open");
}

TEST(RenderBindingTypes, AWrongValueIsReportedAndNothingLoads) {
  engine::LogCapture log;
  engine::TypeRegistry registry;
  RegisterAll(registry);
  // "Most" is not a ComparsionMode name and the rest of the scene is well formed, so the one
  // expected error has to come from that field.
  ContentFolder folder(R"({"objects": [{"name": "Chef", "components": [
      {"type": "BindParticleActiveInt", "property": "Level", "mode": "Most"}]}]})");
  engine::ContentLibrary library(registry, folder.Dir());
  ASSERT_EQ(library.Errors().size(), 1u);
  // The message must carry both the file and the offending word, so that whoever edits the content
  // can find the mistake.
  EXPECT_THAT(library.Errors().front().ToString(), ::testing::HasSubstr("scene.json"));
  EXPECT_THAT(library.Errors().front().ToString(), ::testing::HasSubstr("Most"));
}

}  // namespace
}  // namespace core::mvvm::view_models
