#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "render/gl_api.h"
#include "render/mesh_batches.h"
#include "render/scene_frame.h"

namespace render {

// Draws a gathered frame of the venue: flat-shaded primitives in their material colours
// under one sun and a sky light, a sky that pales toward the horizon wherever they leave a
// gap, soft shadows on the floor under round things, then particles and scene sprites as
// camera-facing squares.
// Needs a current GL 3.3 context for its whole life.
class SceneRenderer {
 public:
  static constexpr engine::Color kZenith{0.33f, 0.58f, 0.86f, 1.0f};
  // Also the sky below the horizon: what the picture is cleared to.
  static constexpr engine::Color kHorizon{0.83f, 0.91f, 0.96f, 1.0f};

  SceneRenderer(const GlApi& gl, GLuint iconTexture);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // `viewportHeight`: the pixels the picture is drawn at, which choose the cut of the
  // round shapes.
  void Draw(const SceneFrame& frame, float viewportHeight);

 private:
  struct BillboardVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  // What the mesh program reads per instance (attributes 2 to 9).
  struct MeshInstance {
    engine::Mat4 model;
    glm::mat3 normalMatrix;
    engine::Color color;
  };

  // Fills what no opaque mesh covered above the horizon.
  void DrawSky(const ViewSetup& view);
  void UseMeshProgram(const engine::Mat4& viewProj);
  // Every mesh of a shape in one instanced call, see-through ones in their own order after
  // the sky.
  void DrawMeshes(const SceneFrame& frame, float viewportHeight, const engine::Mat4& viewProj);
  // Points per-instance attribute `index` of the bound shape at `offset` bytes into the
  // instance buffer.
  void InstanceAttribute(GLuint index, GLint size, std::size_t offset) const;
  void DrawShadows(const SceneFrame& frame);
  void DrawBillboards(const SceneFrame& frame);
  // Textured triangles in world space, three vertices a triangle, over the depth buffer
  // without writing to it.
  void DrawTextured(const SceneFrame& frame, const void* vertices, std::size_t count);
  // The same with the program in use, whose view-projection is at `viewProjUniform`.
  void DrawWorldTriangles(const SceneFrame& frame, GLint viewProjUniform, const void* vertices,
                          std::size_t count);

  const GlApi& gl_;
  GLuint iconTexture_;
  std::string error_;
  GLuint meshProgram_ = 0;
  GLint uViewProj_ = -1, uLight_ = -1;
  GLuint billboardProgram_ = 0;
  GLint uBillboardViewProj_ = -1, uBillboardTexture_ = -1;
  GLuint shadowProgram_ = 0;
  GLint uShadowViewProj_ = -1;
  struct Shape {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    int count = 0;  // indices, three a triangle
  };
  std::array<Shape, kDetailCount * kPrimitiveCount> shapes_{};  // by cut, then shape
  GLuint skyProgram_ = 0;
  GLint uSkyViewProjTurn_ = -1, uSkyZenith_ = -1, uSkyHorizon_ = -1;
  GLuint skyVao_ = 0;
  GLuint skyVbo_ = 0;
  int skyCount_ = 0;
  bool skyDrawn_ = false;  // this frame
  GLuint billboardVao_ = 0;
  GLuint billboardVbo_ = 0;
  GLuint instanceVbo_ = 0;
  MeshBatches batches_;
  // Kept between frames.
  std::vector<MeshInstance> instances_;
  std::vector<BillboardVertex> billboardVertices_;
};

}  // namespace render
