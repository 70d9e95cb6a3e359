/*
 * Tests the bindings that drive mesh renderers, plain and skinned: blend shape weights, meshes,
 * materials and material colours. The tests bind on the view, push values through vm and read the
 * renderer back. The fixture's materials can sit on several renderers at once, so a tint has to
 * land in a renderer's own instance, while the material bindings replace the shared slot itself.
 * Bad input is covered too: values out of range, a missing slot, an empty list and unknown
 * property names.
 */
#include <gtest/gtest.h>

#include "core/mvvm/view_models/mesh/bind_blend_shape.h"
#include "core/mvvm/view_models/mesh/bind_mesh.h"
#include "core/mvvm/view_models/mesh/bind_mesh_color.h"
#include "core/mvvm/view_models/mesh/bind_mesh_material.h"
#include "core/mvvm/view_models/mesh/bind_skinned_material.h"
#include "core/mvvm/view_models/mesh/bind_skinned_material_int.h"
#include "core/mvvm/view_models/mesh/bind_skinned_mesh.h"
#include "core/mvvm/view_models/mesh/bind_skinned_mesh_color.h"
#include "engine/presentation/mesh_filter.h"
#include "engine/presentation/mesh_renderer.h"
#include "engine/presentation/skinned_mesh_renderer.h"
#include "tests/core/mvvm/view_models/render_binding_fixture.h"

namespace core::mvvm::view_models {
namespace {

using namespace mesh;
using engine::Handle;
using engine::Material;

class MeshBindingsTest : public RenderBindingFixture {
 protected:
  MeshBindingsTest() {
    // Three shapes make index 2 valid and leave index 0 free to show that a binding touches only
    // its own shape.
    face.blendShapes = {"smile", "blink", "puff"};
    // A known starting colour makes a tint that leaks into a shared material visible.
    for (Material* m : {&wood, &steel, &gold}) m->SetColor(engine::kColorGray);
  }
  engine::Mesh face;
  engine::Mesh cup;
  Material wood;
  Material steel;
  Material gold;
};

TEST_F(MeshBindingsTest, BlendShapeSpansItsRangeWithTheClampedValue) {
  struct Case {
    float minValue, maxValue, value, weight;
  };
  // The weight is min + (max - min) x value, with value first held to 0..1: 10 + 40 x 0.25 = 20. A
  // reversed range works the same way: 100 - 100 x 0.75 = 25.
  const Case cases[] = {{0, 100, 2.0f, 100}, {0, 100, -1.0f, 0},  {0, 100, 0.5f, 50},
                        {10, 50, 0.25f, 20}, {100, 0, 0.75f, 25}, {0, 100, 1.0f, 100}};
  auto& skin = view.AddComponent<engine::SkinnedMeshRenderer>();
  skin.SetSharedMesh(Handle<engine::Mesh>(face));
  for (const Case& c : cases) {
    // -5 is in none of the cases, so setting the case value below is a change each time, and the
    // new binding starts from its minValue, not from the weight the last case left.
    vm.Progress.SetValue(-5.0f);
    auto& binding = Bind<BindBlendShape>("Progress", [&](BindBlendShape& b) {
      b.index = 2;
      b.minValue = c.minValue;
      b.maxValue = c.maxValue;
    });
    vm.Progress.SetValue(c.value);
    EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(2), c.weight)
        << c.minValue << ".." << c.maxValue << " at " << c.value;
    // A binding left alive would go on writing shape 2 from its own range whenever Progress
    // changes.
    world.DestroyImmediate(binding);
  }
  EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(0), 0.0f) << "other shapes untouched";
}

TEST_F(MeshBindingsTest, MeshBindingsSwapTheMeshAndAddTheirHolder) {
  vm.Shape.SetValue(Handle<engine::Mesh>(cup));
  Bind<BindMesh>("Shape");
  Bind<BindSkinnedMesh>("Shape");
  // Fetched only after the binds, since the view starts with neither component and the bindings
  // add them.
  auto* filter = view.GetComponent<engine::MeshFilter>();
  auto* skin = view.GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(filter->SharedMesh(), &cup) << "shown from creation";
  vm.Shape.SetValue(Handle<engine::Mesh>(face));
  EXPECT_EQ(filter->SharedMesh(), &face);
  EXPECT_EQ(skin->SharedMesh(), &face);
}

TEST_F(MeshBindingsTest, ColourBindingsTintOnlyTheirOwnCopyOfTheSlot) {
  auto& plain = view.AddComponent<engine::MeshRenderer>();
  auto& skin = view.AddComponent<engine::SkinnedMeshRenderer>();
  plain.SetSharedMaterials({Handle<Material>(wood), Handle<Material>(steel)});
  skin.SetSharedMaterials({Handle<Material>(wood), Handle<Material>(steel)});
  // Slot 1 on the plain renderer and slot 0 on the skinned one, so a binding that ignored matIndex
  // would fail on one of them. With two slots, the untouched one is 1 - slot.
  Bind<BindMeshColor>("Tint", [](BindMeshColor& b) { b.matIndex = 1; });
  Bind<BindSkinnedMeshColor>("Tint", [](BindSkinnedMeshColor& b) { b.matIndex = 0; });
  vm.Tint.SetValue(engine::kColorRed);
  // The casts give both pointers one type, which a braced list in a range-for needs.
  for (engine::Renderer* r :
       {static_cast<engine::Renderer*>(&plain), static_cast<engine::Renderer*>(&skin)}) {
    const std::size_t slot = r == &plain ? 1 : 0;
    EXPECT_EQ(r->DrawnMaterial(slot)->GetColor(), engine::kColorRed);
    EXPECT_FALSE(r->HasInstance(1 - slot)) << "the other slot keeps the shared material";
  }
  EXPECT_EQ(wood.GetColor(), engine::kColorGray);
  EXPECT_EQ(steel.GetColor(), engine::kColorGray);
}

TEST_F(MeshBindingsTest, ColourOfAMissingSlotIsReportedAndChangesNothing) {
  auto& plain = view.AddComponent<engine::MeshRenderer>();
  plain.SetSharedMaterials({Handle<Material>(wood)});
  // Index 3 with a single slot makes the listener throw. On a later change ObservableData catches
  // the exception and logs it, so SetValue returns normally.
  Bind<BindMeshColor>("Tint", [](BindMeshColor& b) { b.matIndex = 3; });
  EXPECT_EQ(log.AtLevel(engine::LogLevel::kError).size(), 1u) << "the first call, at creation";
  vm.Tint.SetValue(engine::kColorRed);
  EXPECT_EQ(
      log.Count(engine::LogLevel::kError,
                "ObservableData listener raised an exception:\nBindMeshColor on 'Model/View': "
                "material index 3 is out of range (1 slots)"),
      1);
  // The failed tint did not create a copy for the valid slot either.
  EXPECT_FALSE(plain.HasInstance(0));
}

TEST_F(MeshBindingsTest, MaterialBindingsPutTheMaterialInTheFirstSlot) {
  auto& plain = view.AddComponent<engine::MeshRenderer>();
  plain.SetSharedMaterials({Handle<Material>(wood), Handle<Material>(steel)});
  Bind<BindMeshMaterial>("Skin");
  Bind<BindSkinnedMaterial>("Skin");
  vm.Skin.SetValue(Handle<Material>(gold));
  EXPECT_EQ(plain.SharedMaterial(0), &gold);
  EXPECT_EQ(plain.SharedMaterial(1), &steel);
  // The view had no skinned renderer; the binding added it, and its slot 0 is filled although no
  // material list was set.
  EXPECT_EQ(view.GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial(0), &gold);
}

TEST_F(MeshBindingsTest, MaterialByLevelIsClampedToTheList) {
  struct Case {
    int level;
    const Material* expected;
  };
  Bind<BindSkinnedMaterialInt>("Level", [&](BindSkinnedMaterialInt& b) {
    b.levels = {Handle<Material>(wood), Handle<Material>(steel), Handle<Material>(gold)};
  });
  auto* skin = view.GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  // Valid indexes are 0..2, so 7 is pulled down to 2 (gold) and -3 up to 0 (wood).
  for (const Case& c : {Case{0, &wood}, Case{1, &steel}, Case{7, &gold}, Case{-3, &wood}}) {
    vm.Level.SetValue(c.level);
    EXPECT_EQ(skin->SharedMaterial(0), c.expected) << c.level;
  }
}

TEST_F(MeshBindingsTest, MaterialByLevelWithAnEmptyListChangesNothing) {
  auto& skin = view.AddComponent<engine::SkinnedMeshRenderer>();
  skin.SetSharedMaterials({Handle<Material>(wood)});
  // levels stays empty, so there is no index to clamp to and the slot keeps its material.
  Bind<BindSkinnedMaterialInt>("Level");
  vm.Level.SetValue(2);
  EXPECT_EQ(skin.SharedMaterial(0), &wood);
}

TEST_F(MeshBindingsTest, MissingPropertiesAreWarnedWithTheirAssetType) {
  // ModelRenderLook has no Paint or Form, so the type named in the warning, Material or Mesh, must
  // come from the binding and not from a property.
  Bind<BindMeshMaterial>("Paint");
  Bind<BindMesh>("Form");
  EXPECT_EQ(
      log.Count(engine::LogLevel::kWarning,
                "ObservableData<Material> Paint in ModelRenderLook not found (Property required)"),
      1);
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning,
                      "ObservableData<Mesh> Form in ModelRenderLook not found (Property required)"),
            1);
}

}  // namespace
}  // namespace core::mvvm::view_models
