/*
 * Checks the shapes a scene is drawn with, then the collector that turns a world into a
 * SceneFrame. The shape tests go from a mesh's source name to its triangles, their bounding radius
 * and the indexed form with shared corners. The collector tests put objects into a world and call
 * Collect with an aspect ratio: live renderers become meshes, playing particle systems become
 * billboards, and the view comes from a camera or else from a default. A ScreenProjector then
 * shows where points of that view land.
 */
#include "render/scene_collector.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/material.h"
#include "engine/presentation/mesh_filter.h"
#include "engine/presentation/mesh_renderer.h"
#include "engine/presentation/particle_system.h"
#include "render/canvas_collector.h"
#include "render/primitive.h"

namespace render {
namespace {

using engine::Vec3;

struct SourceCase {
  const char* source;
  Primitive primitive;
};

// The shape's name is found whatever its case and also inside a path with an extension. A name
// that matches no shape, or an empty one, falls back to the box.
TEST(PrimitiveTest, MeshSourcesNameTheirShapeAndTheRestAreBoxes) {
  for (const SourceCase& c :
       {SourceCase{"Cylinder", Primitive::kCylinder},
        SourceCase{"meshes/Sphere.fbx", Primitive::kSphere},
        SourceCase{"CAPSULE", Primitive::kCapsule}, SourceCase{"Plane", Primitive::kPlane},
        SourceCase{"Quad", Primitive::kQuad}, SourceCase{"Cube", Primitive::kBox},
        SourceCase{"models/coffee_machine.glb", Primitive::kBox},
        SourceCase{"", Primitive::kBox}}) {
    EXPECT_EQ(PrimitiveForSource(c.source), c.primitive) << c.source;
  }
}

TEST(PrimitiveTest, EveryShapeIsClosedTrianglesWithOutwardUnitNormals) {
  // One counter walks all pairs: the remainder picks the shape and the quotient the detail, so the
  // whole list of shapes is passed once for each detail.
  for (int i = 0; i < kPrimitiveCount * kDetailCount; ++i) {
    const auto primitive = static_cast<Primitive>(i % kPrimitiveCount);
    const auto detail = static_cast<Detail>(i / kPrimitiveCount);
    const auto vertices = BuildPrimitive(primitive, detail);
    // The coarse cut has fewer triangles only where a shape is round.
    if (detail == Detail::kCoarse) {
      const std::size_t fine = BuildPrimitive(primitive).size();
      if (IsRound(primitive)) {
        EXPECT_LT(vertices.size(), fine * 3 / 4) << i;
      } else {
        EXPECT_EQ(vertices.size(), fine) << i;
      }
    }
    ASSERT_FALSE(vertices.empty()) << i;
    // Three vertices make one triangle with nothing shared. The loop below reads v + 1 and v + 2,
    // so a length that is no multiple of three would run past the end.
    ASSERT_EQ(vertices.size() % 3, 0u) << i;
    for (std::size_t v = 0; v < vertices.size(); v += 3) {
      const Vec3 centroid =
          (vertices[v].position + vertices[v + 1].position + vertices[v + 2].position) / 3.0f;
      const Vec3& n = vertices[v].normal;
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
      // A flat sheet has no inside to point away from, so the plane and the quad are checked
      // against a fixed axis: up for the plane, -z for the quad.
      if (primitive == Primitive::kPlane) {
        EXPECT_GT(n.y, 0.99f);
      } else if (primitive == Primitive::kQuad) {
        EXPECT_LT(n.z, -0.99f);
      } else {
        // The other shapes surround the origin, so a normal that points outward lies on the same
        // side as the triangle's centroid.
        EXPECT_GT(glm::dot(n, centroid), 0.0f) << "shape " << i << " triangle " << v / 3;
      }
      // Closed shapes cull the faces turned away, so each must wind the way its normal faces.
      if (IsClosed(primitive)) {
        // The cross product of two edges points to the side the corners wind around. If it
        // disagreed with the normal, culling would remove the visible face and keep the hidden
        // one.
        const Vec3 turn = glm::cross(vertices[v + 1].position - vertices[v].position,
                                     vertices[v + 2].position - vertices[v].position);
        EXPECT_GT(glm::dot(turn, n), 0.0f) << "shape " << i << " triangle " << v / 3;
      }
    }
  }
}

TEST(PrimitiveTest, ShapesHaveTheirUsualSizes) {
  // Finds the largest coordinate on each axis, which is half the size of a centred shape: 1.0 for
  // the cylinder means it is 2 high, and 5.0 for the plane means it is 10 wide.
  auto extent = [](Primitive p) {
    Vec3 hi(-1e9f);
    for (const MeshVertex& v : BuildPrimitive(p)) hi = glm::max(hi, v.position);
    return hi;
  };
  EXPECT_NEAR(extent(Primitive::kBox).x, 0.5f, 1e-5f);
  EXPECT_NEAR(extent(Primitive::kSphere).y, 0.5f, 1e-5f);
  EXPECT_NEAR(extent(Primitive::kCylinder).y, 1.0f, 1e-5f);
  EXPECT_NEAR(extent(Primitive::kCapsule).y, 1.0f, 1e-5f);
  EXPECT_NEAR(extent(Primitive::kPlane).x, 5.0f, 1e-5f);
}

// The radius must hold for both details, as it is asked for by shape alone. One that is too small
// would miss corners that stick out; one that is too large would make a shape seem to reach
// farther than it does.
TEST(PrimitiveTest, TheBoundingRadiusHoldsEveryCutOfEveryShapeAndNoMore) {
  for (int i = 0; i < kPrimitiveCount * kDetailCount; ++i) {
    const auto primitive = static_cast<Primitive>(i % kPrimitiveCount);
    float farthest = 0.0f;
    for (const MeshVertex& v :
         BuildPrimitive(primitive, static_cast<Detail>(i / kPrimitiveCount))) {
      farthest = std::max(farthest, glm::length(v.position));
    }
    EXPECT_LE(farthest, BoundingRadius(primitive)) << i;
    // The farthest corner has to come within 1% of the radius, so a generous guess would fail.
    EXPECT_GT(farthest, BoundingRadius(primitive) * 0.99f) << i;
  }
}

TEST(PrimitiveTest, SharedCornersDrawTheSameTrianglesLitByTheirOwnFaces) {
  for (int i = 0; i < kPrimitiveCount * kDetailCount; ++i) {
    const auto primitive = static_cast<Primitive>(i % kPrimitiveCount);
    const auto triangles = BuildPrimitive(primitive, static_cast<Detail>(i / kPrimitiveCount));
    const IndexedShape shape = ShareCorners(triangles);
    // One index for each original corner, so index v can be compared with corner v below.
    ASSERT_EQ(shape.indices.size(), triangles.size()) << i;
    for (std::size_t v = 0; v < triangles.size(); ++v) {
      SCOPED_TRACE(testing::Message() << "shape " << i << " triangle " << v / 3);
      ASSERT_LT(shape.indices[v], shape.vertices.size());
      // The very corners, in their own order: their depth comes out exactly as before.
      EXPECT_EQ(shape.vertices[shape.indices[v]].position, triangles[v].position);
      // Only a triangle's first corner has to carry the face's normal, since that is the one it is
      // lit from. The other two may hold the normal of a neighbouring face, which is what lets
      // flat-lit faces share corners.
      if (v % 3 == 0) {
        EXPECT_LT(glm::length(shape.vertices[shape.indices[v]].normal - triangles[v].normal),
                  1e-4f);
      }
    }
    // Round shapes share most corners between four to six triangles.
    if (IsRound(primitive)) {
      // Demands fewer than one stored vertex for every four indices.
      EXPECT_LT(shape.vertices.size() * 4, triangles.size()) << i;
    }
  }
}

TEST(PrimitiveTest, ACornerThatLightsTwoFacesIsCopiedAndTheRestShared) {
  // Two squares folded along x = 0, each its two triangles from one corner: the first
  // faces up, the second +x and starts at the first's lighting corner.
  const Vec3 up(0, 1, 0);
  const Vec3 side(1, 0, 0);
  // The squares meet in two corners. (0, 0, 0) starts triangles of both and so needs two normals,
  // while (0, 0, 1) starts none and can be shared in spite of the fold.
  const std::vector<MeshVertex> folded = {{{0, 0, 0}, up},   {{0, 0, 1}, up},    {{-1, 0, 1}, up},
                                          {{0, 0, 0}, up},   {{-1, 0, 1}, up},   {{-1, 0, 0}, up},
                                          {{0, 0, 0}, side}, {{0, -1, 0}, side}, {{0, -1, 1}, side},
                                          {{0, 0, 0}, side}, {{0, -1, 1}, side}, {{0, 0, 1}, side}};
  const IndexedShape shape = ShareCorners(folded);
  // Six corners and one copy of the corner both squares light from.
  EXPECT_EQ(shape.vertices.size(), 7u);
  for (std::size_t t = 0; t < folded.size(); t += 3) {
    EXPECT_EQ(shape.vertices[shape.indices[t]].normal, folded[t].normal) << t / 3;
  }
  // Indices 0 and 3 start the first square's triangles and share a vertex; 6 and 9 do the same for
  // the second. Between the squares the position is equal but the normal is not, so 0 and 6 must
  // differ.
  EXPECT_EQ(shape.indices[0], shape.indices[3]);
  EXPECT_EQ(shape.indices[6], shape.indices[9]);
  EXPECT_NE(shape.indices[0], shape.indices[6]);
}

class SceneCollectorTest : public ::testing::Test {
 protected:
  // Builds an object with a mesh of the given source and a material of the given colour. The
  // position is set while the object has no parent, so a test that attaches it to one later has to
  // think of how that moves it.
  engine::GameObject& Shape(const char* name, const char* source, engine::Color color,
                            Vec3 position) {
    engine::GameObject& o = world.CreateObject(name);
    o.Tf().SetPosition(position);
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->source = source;
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Handle<engine::Mesh>(mesh.get()));
    auto material = std::make_unique<engine::Material>();
    material->SetColor(color);
    o.AddComponent<engine::MeshRenderer>().SetMaterial(
        engine::Handle<engine::Material>(material.get()));
    // The components were given only handles, so the fixture has to keep the mesh and the material
    // alive. Moving the pointers leaves the objects at their addresses, also when the vectors
    // grow.
    meshes.push_back(std::move(mesh));
    materials.push_back(std::move(material));
    return o;
  }

  engine::World world;
  std::vector<std::unique_ptr<engine::Mesh>> meshes;
  std::vector<std::unique_ptr<engine::Material>> materials;
};

// Uses one collector for all three frames, so anything it remembers between calls has to follow
// components being added and destroyed.
TEST_F(SceneCollectorTest, ACollectorKeptAcrossFramesSeesRenderersComeAndGo) {
  const SceneCollector collector;
  engine::GameObject& counter = Shape("Counter", "Cylinder", engine::Color(1, 0, 0, 1), Vec3(0));
  ASSERT_EQ(collector.Collect(world, 0.5f).meshes.size(), 1u);

  // A burst of particles joins the counter; then its renderer goes.
  auto& particles = counter.AddComponent<engine::ParticleSystem>();
  particles.Main().loop = true;
  particles.Play();
  SceneFrame frame = collector.Collect(world, 0.5f);
  EXPECT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.billboards.size(), static_cast<std::size_t>(SceneCollector::kParticlesPerSystem));
  // Only the renderer goes. The object and its particle system stay, so the next frame has
  // billboards but no mesh.
  world.DestroyImmediate(*counter.GetComponent<engine::MeshRenderer>());
  frame = collector.Collect(world, 0.5f);
  EXPECT_TRUE(frame.meshes.empty());
  EXPECT_FALSE(frame.billboards.empty());
}

TEST_F(SceneCollectorTest, LiveRenderersAreListedWithTheirShapeColourAndPlace) {
  // Of the four shapes two are left out for different reasons: Hidden because its object is
  // inactive, Off because its renderer is disabled. Counter and Box remain, in the order they were
  // created.
  Shape("Counter", "Cylinder", engine::Color(1, 0, 0, 1), Vec3(2, 0, 3));
  Shape("Hidden", "Cube", engine::Color(0, 1, 0, 1), Vec3(0)).SetActive(false);
  Shape("Off", "Cube", engine::Color(0, 0, 1, 1), Vec3(0))
      .GetComponent<engine::MeshRenderer>()
      ->SetEnabled(false);
  engine::GameObject& parent = world.CreateObject("Shelf");
  parent.Tf().SetPosition(Vec3(10, 0, 0));
  // With false the box keeps its local position of 0 and so moves along with the shelf to x = 10,
  // as its model matrix shows below.
  Shape("Box", "crate.fbx", engine::Color(1, 1, 0, 1), Vec3(0)).SetParent(&parent, false);
  parent.SetActive(true);

  const SceneFrame frame = SceneCollector().Collect(world, 0.5f);
  ASSERT_EQ(frame.meshes.size(), 2u);
  EXPECT_EQ(frame.meshes[0].primitive, Primitive::kCylinder);
  EXPECT_EQ(frame.meshes[0].color, engine::Color(1, 0, 0, 1));
  // glm stores matrices by column, so model[3] is the translation.
  EXPECT_FLOAT_EQ(frame.meshes[0].model[3].x, 2.0f);
  EXPECT_FLOAT_EQ(frame.meshes[0].model[3].z, 3.0f);
  EXPECT_EQ(frame.meshes[1].primitive, Primitive::kBox);
  EXPECT_FLOAT_EQ(frame.meshes[1].model[3].x, 10.0f);
  EXPECT_FALSE(frame.view.fromCamera);
}

TEST_F(SceneCollectorTest, WithoutACameraTheDefaultViewLooksDownAtTheOrigin) {
  const ViewSetup view = SceneCollector::DefaultView(0.5f);
  // The origin projects to the middle of the screen whatever the aspect, and the other points are
  // only compared with it.
  const ScreenProjector projector{view.projection * view.view, {540.0f, 1170.0f}};
  const auto origin = projector.Project(Vec3(0.0f));
  ASSERT_TRUE(origin.has_value());
  EXPECT_NEAR(origin->x, 270.0f, 0.5f);
  EXPECT_NEAR(origin->y, 585.0f, 0.5f);
  // Farther from the viewer (+z) is higher on the screen, +x is to the right.
  EXPECT_GT(projector.Project(Vec3(0, 0, 3))->y, origin->y);
  EXPECT_GT(projector.Project(Vec3(3, 0, 0))->x, origin->x);
  EXPECT_GT(view.eye.y, 0.0f);
  // The default eye stands above and behind the origin, at negative z. Since it looks at the
  // origin, the angle of its height against its distance back is its pitch.
  EXPECT_NEAR(glm::degrees(std::atan2(view.eye.y, -view.eye.z)), SceneCollector::kDefaultPitch,
              1e-3f);
}

TEST_F(SceneCollectorTest, ACameraInTheWorldFramesTheVenue) {
  engine::GameObject& eye = world.CreateObject("Camera");
  eye.Tf().SetPosition(Vec3(0, 10, -10));
  // From 10 up and 10 back, a pitch of 45 degrees down points exactly at the origin, which
  // therefore lands in the centre of the 100 x 200 screen.
  eye.Tf().SetEulerAngles(Vec3(45, 0, 0));
  eye.AddComponent<engine::Camera>();
  const SceneFrame frame = SceneCollector().Collect(world, 0.5f);
  EXPECT_TRUE(frame.view.fromCamera);
  EXPECT_FLOAT_EQ(frame.view.eye.y, 10.0f);
  const ScreenProjector projector{frame.view.projection * frame.view.view, {100.0f, 200.0f}};
  const auto centre = projector.Project(Vec3(0, 0, 0));
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 50.0f, 0.5f);
  EXPECT_NEAR(centre->y, 100.0f, 0.5f);
  // Seen from the eye this point lies at (0, 10, -20), against the view direction. Dividing by its
  // negative depth would give a mirrored position on the screen, so Project returns no value.
  EXPECT_FALSE(projector.Project(Vec3(0, 20, -30)).has_value());  // behind the camera
}

TEST_F(SceneCollectorTest, APlayingParticleSystemShowsDotsInItsStartColour) {
  engine::GameObject& steam = world.CreateObject("Steam");
  auto& particles = steam.AddComponent<engine::ParticleSystem>();
  particles.Main().loop = true;
  particles.Main().startColor = engine::Color(1, 1, 1, 0.5f);
  particles.Play();
  SceneFrame frame = SceneCollector().Collect(world, 1.0f);
  // A playing system gives a fixed number of dots, whatever its emission settings.
  ASSERT_EQ(frame.billboards.size(), static_cast<std::size_t>(SceneCollector::kParticlesPerSystem));
  // The start colour's alpha is an upper limit, which leaves room for a dot to be fainter than
  // 0.5.
  EXPECT_LE(frame.billboards[0].color.a, 0.5f);
  // Stopping takes effect at the next Collect: no dots of the earlier frame linger.
  particles.Stop(true);
  frame = SceneCollector().Collect(world, 1.0f);
  EXPECT_TRUE(frame.billboards.empty());
}

}  // namespace
}  // namespace render
