/*
 * Plans lists of mesh draws with MeshBatches and checks the runs that come out. Opaque meshes are
 * gathered by shape, mirroring and detail, while a see-through mesh keeps its place and splits the
 * list around it. Order holds indices into the list given to Plan, and each run covers a stretch
 * of it. Meshes outside the view are left out, and small round ones take the coarse cut. Planning
 * again on the same object replaces the earlier result.
 */
#include "render/mesh_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace render {
namespace {

// By default the mesh stands 10 ahead of the eye, inside the view and large enough for the fine
// cut. A negative scaleX mirrors it.
MeshDraw Mesh(Primitive primitive, float alpha = 1.0f, float scaleX = 1.0f,
              engine::Vec3 at = engine::Vec3(0.0f, 0.0f, 10.0f)) {
  MeshDraw mesh;
  mesh.primitive = primitive;
  // The scale applies before the move, so stretching or mirroring a mesh does not shift its
  // centre.
  mesh.model = glm::scale(glm::translate(engine::Mat4(1.0f), at), engine::Vec3(scaleX, 1.0f, 1.0f));
  mesh.color = engine::Color(1, 1, 1, alpha);
  return mesh;
}

// Looking along +z from the origin with a 60 degree field of view, 1000 pixels high: a
// unit sphere 10 away is about 87 pixels across.
ViewSetup Eye() {
  ViewSetup view;
  view.view = glm::lookAtLH(engine::Vec3(0.0f), engine::Vec3(0, 0, 1), engine::Vec3(0, 1, 0));
  view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 0.5f, 0.3f, 1000.0f);
  return view;
}
constexpr float kViewportHeight = 1000.0f;

void Plan(MeshBatches& batches, const std::vector<MeshDraw>& meshes) {
  batches.Plan(meshes, Eye(), kViewportHeight);
}

// `meshes` holds positions in the list given to Plan. Detail defaults to fine, so only the coarse
// runs have to name it.
struct Expected {
  Primitive primitive;
  std::vector<std::size_t> meshes;
  bool cull;
  bool mirrored;
  Detail detail = Detail::kFine;
};

// Also checks that the runs tile Order without gaps or overlaps: each starts where the one before
// it ended, and the last ends where Order does.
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
    EXPECT_EQ(run.detail, expected[r].detail);
    // Has to stop the helper on a mismatch, since the loop below indexes the expected list by the
    // run's count.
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
  Plan(batches, {Mesh(Primitive::kBox), Mesh(Primitive::kSphere), Mesh(Primitive::kBox),
                 Mesh(Primitive::kPlane), Mesh(Primitive::kSphere), Mesh(Primitive::kBox)});
  // Within a run the meshes keep the order they were given in. The plane is an open sheet seen
  // from both sides, so its run does not cull.
  ExpectRuns(batches, {{Primitive::kBox, {0, 2, 5}, true, false},
                       {Primitive::kSphere, {1, 4}, true, false},
                       {Primitive::kPlane, {3}, false, false}});
}

TEST(MeshBatchesTest, ASeeThroughMeshKeepsItsPlaceBetweenWhatCameBeforeAndAfterIt) {
  MeshBatches batches;
  Plan(batches, {Mesh(Primitive::kBox), Mesh(Primitive::kSphere, 0.5f), Mesh(Primitive::kBox),
                 Mesh(Primitive::kBox, 0.5f), Mesh(Primitive::kSphere)});
  // Boxes 0 and 2 would share a run if sphere 1 were opaque. Merging them across it would change
  // what is already drawn behind the see-through sphere. The see-through runs do not cull, even
  // for closed shapes.
  ExpectRuns(batches, {{Primitive::kBox, {0}, true, false},
                       {Primitive::kSphere, {1}, false, false},
                       {Primitive::kBox, {2}, true, false},
                       {Primitive::kBox, {3}, false, false},
                       {Primitive::kSphere, {4}, true, false}});
}

// Mirroring reverses the winding of the triangles, so a mirrored box cannot share a run with plain
// ones: culling would remove the wrong faces. The quad shows that the two flags are independent,
// being mirrored but not culled.
TEST(MeshBatchesTest, MirroredModelsGetRunsOfTheirOwnAndALaterFrameStartsAfresh) {
  MeshBatches batches;
  Plan(batches, {Mesh(Primitive::kBox), Mesh(Primitive::kBox, 1.0f, -1.0f), Mesh(Primitive::kBox)});
  ExpectRuns(batches, {{Primitive::kBox, {0, 2}, true, false}, {Primitive::kBox, {1}, true, true}});
  Plan(batches, {Mesh(Primitive::kQuad, 1.0f, -2.0f)});
  ExpectRuns(batches, {{Primitive::kQuad, {0}, false, true}});
  Plan(batches, {});
  ExpectRuns(batches, {});
}

TEST(MeshBatchesTest, RoundShapesDrawnSmallTakeTheCoarseCutAndOthersNever) {
  const engine::Vec3 near(0, 0, 10);
  const engine::Vec3 far(0, 0, 40);
  EXPECT_NEAR(
      MeshBatches::PixelsAcross(Mesh(Primitive::kSphere, 1.0f, 1.0f, near), Eye(), kViewportHeight),
      86.6f, 0.5f);
  // Negating the position puts the sphere behind the eye, where its size is given as zero and not
  // as a negative number.
  EXPECT_EQ(MeshBatches::PixelsAcross(Mesh(Primitive::kSphere, 1.0f, 1.0f, -near), Eye(),
                                      kViewportHeight),
            0.0f);

  MeshBatches batches;
  Plan(batches,
       {Mesh(Primitive::kSphere, 1.0f, 1.0f, near), Mesh(Primitive::kSphere, 1.0f, 1.0f, far),
        Mesh(Primitive::kCapsule, 1.0f, 1.0f, far), Mesh(Primitive::kBox, 1.0f, 1.0f, far),
        Mesh(Primitive::kSphere, 0.5f, 1.0f, far), Mesh(Primitive::kCylinder, 1.0f, 1.0f, far)});
  // At 40 ahead a sphere is about 22 pixels across, a quarter of its 87 at 10, and goes coarse.
  // The box at the same distance stays fine because it has no round parts to simplify. The
  // see-through sphere 4 keeps cylinder 5 in a run behind it.
  ExpectRuns(batches, {{Primitive::kBox, {3}, true, false},
                       {Primitive::kSphere, {0}, true, false},
                       {Primitive::kSphere, {1}, true, false, Detail::kCoarse},
                       {Primitive::kCapsule, {2}, true, false, Detail::kCoarse},
                       {Primitive::kSphere, {4}, false, false, Detail::kCoarse},
                       {Primitive::kCylinder, {5}, true, false, Detail::kCoarse}});
}

TEST(MeshBatchesTest, MeshesWhollyOutsideTheViewAreLeftOutAndThoseAcrossItsEdgeKept) {
  // At 10 ahead the view reaches 2.89 to either side; a sphere of radius 0.5 just past
  // that edge still shows a sliver, one farther out shows nothing.
  MeshBatches batches;
  // In order: just across the side edge, past it, behind the eye, beyond the far plane at 1000, a
  // wide box reaching from x = 2 to 12, one too high, a plane below, and a see-through box far to
  // the left.
  Plan(batches, {Mesh(Primitive::kSphere, 1.0f, 1.0f, {3.2f, 0, 10}),
                 Mesh(Primitive::kSphere, 1.0f, 1.0f, {3.6f, 0, 10}),
                 Mesh(Primitive::kBox, 1.0f, 1.0f, {0, 0, -10}),
                 Mesh(Primitive::kBox, 1.0f, 1.0f, {0, 0, 2000}),
                 Mesh(Primitive::kBox, 1.0f, 10.0f, {7.0f, 0, 10}),
                 Mesh(Primitive::kBox, 1.0f, 1.0f, {0, 20, 10}),
                 Mesh(Primitive::kPlane, 1.0f, 1.0f, {0, -8, 10}),
                 Mesh(Primitive::kBox, 0.5f, 1.0f, {-20, 0, 10})});
  // The plane is 10 deep, so it reaches z = 15, where the view goes down to about -8.7 and takes
  // in its height of -8. The see-through box is dropped before it can form a run. Indices still
  // refer to the full list.
  ExpectRuns(batches, {{Primitive::kBox, {4}, true, false},
                       {Primitive::kSphere, {0}, true, false},
                       {Primitive::kPlane, {6}, false, false}});
}

}  // namespace
}  // namespace render
