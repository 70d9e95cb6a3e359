#include "render/mesh_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace render {
namespace {

MeshDraw Mesh(Primitive primitive, float alpha = 1.0f, float scaleX = 1.0f) {
  MeshDraw mesh;
  mesh.primitive = primitive;
  mesh.model = glm::scale(engine::Mat4(1.0f), engine::Vec3(scaleX, 1.0f, 1.0f));
  mesh.color = engine::Color(1, 1, 1, alpha);
  return mesh;
}

struct Expected {
  Primitive primitive;
  std::vector<std::size_t> meshes;
  bool cull;
  bool mirrored;
};

void ExpectRuns(const MeshBatches& batches, const std::vector<Expected>& expected) {
  ASSERT_EQ(batches.Runs().size(), expected.size());
  std::size_t next = 0;
  for (std::size_t r = 0; r < expected.size(); ++r) {
    const MeshRun& run = batches.Runs()[r];
    SCOPED_TRACE(r);
    EXPECT_EQ(run.primitive, expected[r].primitive);
    EXPECT_EQ(run.first, next);
    EXPECT_EQ(run.cull, expected[r].cull);
    EXPECT_EQ(run.mirrored, expected[r].mirrored);
    ASSERT_EQ(run.count, expected[r].meshes.size());
    for (std::size_t i = 0; i < run.count; ++i) {
      EXPECT_EQ(batches.Order()[run.first + i], expected[r].meshes[i]);
    }
    next += run.count;
  }
  EXPECT_EQ(batches.Order().size(), next);
}

TEST(MeshBatchesTest, OpaqueMeshesOfAShapeShareOneRunWhateverTheirOrder) {
  MeshBatches batches;
  batches.Plan({Mesh(Primitive::kBox), Mesh(Primitive::kSphere), Mesh(Primitive::kBox),
                Mesh(Primitive::kPlane), Mesh(Primitive::kSphere), Mesh(Primitive::kBox)});
  ExpectRuns(batches, {{Primitive::kBox, {0, 2, 5}, true, false},
                       {Primitive::kSphere, {1, 4}, true, false},
                       {Primitive::kPlane, {3}, false, false}});
}

TEST(MeshBatchesTest, ASeeThroughMeshKeepsItsPlaceBetweenWhatCameBeforeAndAfterIt) {
  MeshBatches batches;
  batches.Plan({Mesh(Primitive::kBox), Mesh(Primitive::kSphere, 0.5f), Mesh(Primitive::kBox),
                Mesh(Primitive::kBox, 0.5f), Mesh(Primitive::kSphere)});
  ExpectRuns(batches, {{Primitive::kBox, {0}, true, false},
                       {Primitive::kSphere, {1}, false, false},
                       {Primitive::kBox, {2}, true, false},
                       {Primitive::kBox, {3}, false, false},
                       {Primitive::kSphere, {4}, true, false}});
}

TEST(MeshBatchesTest, MirroredModelsGetRunsOfTheirOwnAndALaterFrameStartsAfresh) {
  MeshBatches batches;
  batches.Plan({Mesh(Primitive::kBox), Mesh(Primitive::kBox, 1.0f, -1.0f), Mesh(Primitive::kBox)});
  ExpectRuns(batches, {{Primitive::kBox, {0, 2}, true, false}, {Primitive::kBox, {1}, true, true}});
  batches.Plan({Mesh(Primitive::kQuad, 1.0f, -2.0f)});
  ExpectRuns(batches, {{Primitive::kQuad, {0}, false, true}});
  batches.Plan({});
  ExpectRuns(batches, {});
}

}  // namespace
}  // namespace render
