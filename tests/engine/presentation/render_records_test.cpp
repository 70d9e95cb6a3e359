/*
 * Checks the values a material holds, the per-renderer copies made of shared materials, and blend
 * shape weights on a skinned mesh. A renderer draws the shared material of a slot until
 * MaterialInstance is called for it, and from then on draws its own copy. Assigning a new material
 * or mesh discards the state built on the previous one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/presentation/material.h"
#include "engine/presentation/mesh.h"
#include "engine/presentation/mesh_renderer.h"
#include "engine/presentation/skinned_mesh_renderer.h"
#include "engine/world/world.h"

namespace {

using engine::Color;
using engine::Handle;
using engine::Material;

TEST(Material, PropertiesAreFoundByNameOrIdentifier) {
  Material m;
  const int arc = Material::PropertyToID("_Arc1");
  EXPECT_EQ(arc, Material::PropertyToID("_Arc1"));
  EXPECT_NE(arc, Material::PropertyToID("_Arc2"));
  // Setting by identifier changes a value the material already has and otherwise returns false.
  // Setting by name is what adds it.
  EXPECT_FALSE(m.SetFloat(arc, 90.0f)) << "an identifier alone does not add a value";
  EXPECT_FALSE(m.HasFloat(arc));
  m.SetFloat("_Arc1", 90.0f);
  EXPECT_TRUE(m.SetFloat(arc, 180.0f));
  EXPECT_FLOAT_EQ(m.GetFloat("_Arc1"), 180.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  m.SetColor("_Rim", engine::kColorRed);
  EXPECT_EQ(m.GetColor(Material::PropertyToID("_Rim")), engine::kColorRed);
}

class RendererTest : public ::testing::Test {
 protected:
  // The renderer reference is bound to a component created in world, so world must stay declared
  // before it.
  RendererTest() : renderer(world.CreateObject("Cup").AddComponent<engine::MeshRenderer>()) {
    red.SetName("red");
    red.SetColor(engine::kColorRed);
    red.SetFloat("_Gloss", 0.5f);
    blue.SetColor(engine::kColorBlue);
  }

  engine::World world;
  Material red;
  Material blue;
  engine::MeshRenderer& renderer;
};

TEST_F(RendererTest, OwnCopyChangesWithoutTouchingTheSharedMaterial) {
  renderer.SetSharedMaterials({Handle<Material>(red), Handle<Material>(blue)});
  EXPECT_EQ(renderer.DrawnMaterial(1), &blue);
  // Asking for the instance creates the copy and puts it in the slot. Later calls return the same
  // pointer, so changes made to it are kept.
  Material* own = renderer.MaterialInstance(1);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &blue);
  own->SetColor(engine::kColorGreen);
  EXPECT_EQ(blue.GetColor(), engine::kColorBlue);
  EXPECT_EQ(renderer.DrawnMaterial(1), own);
  EXPECT_EQ(renderer.MaterialInstance(1), own) << "one copy per slot";

  Material* first = renderer.MaterialInstance(0);
  EXPECT_EQ(first->Name(), "red (Instance)");
  EXPECT_FLOAT_EQ(first->GetFloat("_Gloss"), 0.5f) << "the copy keeps the shared values";
  EXPECT_EQ(renderer.MaterialInstance(2), nullptr) << "past the slots";
}

TEST_F(RendererTest, SettingTheMaterialReplacesTheFirstSlotAndItsCopy) {
  renderer.SetMaterial(Handle<Material>(red));
  ASSERT_EQ(renderer.MaterialCount(), 1u) << "a renderer without slots gets one";
  renderer.MaterialInstance(0)->SetColor(engine::kColorGreen);
  renderer.SetMaterial(Handle<Material>(blue));
  EXPECT_EQ(renderer.DrawnMaterial(0), &blue);
  // The green copy went with the old material, so this instance is made afresh from blue.
  EXPECT_EQ(renderer.MaterialInstance(0)->GetColor(), engine::kColorBlue);
}

TEST(SkinnedMeshRenderer, BlendShapesOutsideTheMeshAreReportedOnce) {
  engine::LogCapture log;
  engine::World world;
  engine::Mesh face;
  face.SetName("face");
  face.blendShapes = {"smile", "blink"};
  auto& skin = world.CreateObject("Chef").AddComponent<engine::SkinnedMeshRenderer>();
  EXPECT_FALSE(skin.SetBlendShapeWeight(0, 50.0f)) << "no mesh yet";
  skin.SetSharedMesh(Handle<engine::Mesh>(face));
  EXPECT_TRUE(skin.SetBlendShapeWeight(1, 40.0f));
  EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(1), 40.0f);
  // With two shapes the valid indices are 0 and 1. Both bad calls return false, yet a single error
  // is logged for the whole test.
  EXPECT_FALSE(skin.SetBlendShapeWeight(2, 10.0f));
  EXPECT_FALSE(skin.SetBlendShapeWeight(-1, 10.0f));
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError, "SkinnedMeshRenderer: blend shape"), 1);
  // Assigning the mesh it already has also resets the weights.
  skin.SetSharedMesh(Handle<engine::Mesh>(face));
  EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(1), 0.0f) << "a new mesh starts flat";
}

}  // namespace
