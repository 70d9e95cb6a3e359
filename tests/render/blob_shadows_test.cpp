#include "render/blob_shadows.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

MeshDraw Placed(Primitive primitive, const engine::Vec3& at, const engine::Vec3& scale) {
  MeshDraw mesh;
  mesh.primitive = primitive;
  mesh.model = glm::scale(glm::translate(engine::Mat4(1.0f), at), scale);
  mesh.color = engine::Color(1, 1, 1, 1);
  return mesh;
}

const engine::Vec3 kSun = glm::normalize(engine::Vec3(0.35f, -1.0f, 0.55f));

TEST(BlobShadowsTest, ACharacterOnTheFloorDarkensItUnderItsFeetAwayFromTheSun) {
  // A capsule of height 2 standing on the floor: its centre is 1 up.
  const auto blobs =
      BlobShadows::Cast({Placed(Primitive::kCapsule, {3, 1, -2}, {0.8f, 1, 0.8f})}, kSun);
  ASSERT_EQ(blobs.size(), 1u);
  const ShadowBlob& b = blobs[0];
  EXPECT_FLOAT_EQ(b.center.y, BlobShadows::kFloorY);
  // Under it, nudged the way the light travels, and wider than the body.
  EXPECT_GT(b.center.x, 3.0f);
  EXPECT_GT(b.center.z, -2.0f);
  EXPECT_LT(glm::distance(engine::Vec2(b.center.x, b.center.z), engine::Vec2(3, -2)), 0.8f);
  EXPECT_GT(b.radiusX, 0.4f);
  EXPECT_GT(b.alpha, 0.2f);
  EXPECT_LT(b.alpha, 1.0f);
}

TEST(BlobShadowsTest, HigherThingsCastFainterShadowsAndBoxesFloorsAndGhostsNone) {
  const auto blobs =
      BlobShadows::Cast({Placed(Primitive::kSphere, {0, 0.5f, 0}, {1, 1, 1}),
                         Placed(Primitive::kSphere, {0, 4.0f, 0}, {1, 1, 1}),
                         Placed(Primitive::kSphere, {0, 20.0f, 0}, {1, 1, 1}),   // far above: none
                         Placed(Primitive::kBox, {0, -0.5f, 0}, {20, 1, 20}),    // the floor itself
                         Placed(Primitive::kSphere, {0, -3.0f, 0}, {1, 1, 1})},  // under the floor
                        kSun);
  ASSERT_EQ(blobs.size(), 2u);
  EXPECT_GT(blobs[0].alpha, blobs[1].alpha);
  EXPECT_LT(blobs[0].radiusX, blobs[1].radiusX);

  MeshDraw ghost = Placed(Primitive::kCapsule, {0, 1, 0}, {1, 1, 1});
  ghost.color.a = 0.2f;
  EXPECT_TRUE(BlobShadows::Cast({ghost}, kSun).empty());
  // A sun at the horizon lights nothing from above.
  EXPECT_TRUE(
      BlobShadows::Cast({Placed(Primitive::kCapsule, {0, 1, 0}, {1, 1, 1})}, engine::Vec3(1, 0, 0))
          .empty());
}

TEST(BlobShadowsTest, APileOnOneSpotSharesOneShadowNoDarkerThanAThingOnTheFloorCasts) {
  std::vector<MeshDraw> meshes;
  // Ten coins stacked on one spot, and one lying apart.
  for (int i = 0; i < 10; ++i) {
    meshes.push_back(Placed(Primitive::kCylinder, {2, 0.05f + 0.1f * static_cast<float>(i), 1},
                            {0.4f, 0.05f, 0.4f}));
  }
  meshes.push_back(Placed(Primitive::kCylinder, {-3, 0.05f, 1}, {0.4f, 0.05f, 0.4f}));
  const auto blobs = BlobShadows::Cast(meshes, kSun);
  ASSERT_EQ(blobs.size(), 2u);
  const ShadowBlob& pile = blobs[0];
  const ShadowBlob& single = blobs[1];
  EXPECT_LT(glm::distance(engine::Vec2(pile.center.x, pile.center.z), engine::Vec2(2, 1)), 0.3f);
  EXPECT_LT(glm::distance(engine::Vec2(single.center.x, single.center.z), engine::Vec2(-3, 1)),
            0.3f);
  // The pile's shadow is at least as wide and as dark as one coin's, yet never black.
  EXPECT_GE(pile.radiusX, single.radiusX);
  EXPECT_GE(pile.alpha, single.alpha);
  EXPECT_LE(pile.alpha, BlobShadows::kDarkest);
}

}  // namespace
}  // namespace render
