#include "render/scene_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/blob_shadows.h"
#include "render/icon_set.h"
#include "render/sky_dome.h"

namespace render {

namespace {

// One instance per mesh: its model matrix, the matrix its normals turn by and its colour
// come with the instance, so that every mesh of a shape goes in one draw call. A face has
// one normal and a mesh one colour, so a face's light is one colour too: it is worked out
// once a vertex and handed on flat from the triangle's first corner, which carries the
// face's normal; that leaves a software renderer nothing to do for a pixel but write it.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uLight;
flat out vec4 vColor;
void main() {
  vec3 n = normalize(aNormalMatrix * aNormal);
  float sun = max(dot(n, -uLight), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vColor = vec4(aColor.rgb * (0.38 + 0.22 * sky + 0.55 * sun), aColor.a);
  gl_Position = uViewProj * aModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// A shadow's patch on the floor: dark in the middle, fading out toward its rim. The
// fade is worked out from the point's place in the patch (-1 to 1 each way), which a
// software renderer does faster than it reads a texture.
constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
  float fade = clamp(1.0 - dot(vUv, vUv), 0.0, 1.0);
  outColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// The sky behind the venue: every pixel looks along its own ray, pale at the horizon and
// deeper blue overhead. The dome round the eye is drawn at the far plane after the opaque
// meshes, so the depth test leaves the ray's work to the pixels nothing covers above the
// horizon. A point on a flat triangle of the dome lies on the ray through its pixel, so
// the interpolated direction is the ray itself.
constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjTurn;
out vec3 vDirection;
void main() {
  vDirection = aDirection;
  gl_Position = (uViewProjTurn * vec4(aDirection, 1.0)).xyww;
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
  float up = clamp(normalize(vDirection).y, 0.0, 1.0);
  outColor = vec4(mix(uHorizon, uZenith, pow(up, 0.6)), 1.0);
}
)";

constexpr GLuint kModelAttribute = 2;
constexpr GLuint kNormalMatrixAttribute = 6;
constexpr GLuint kColorAttribute = 9;

// The sun: from above, behind the camera's right shoulder.
const engine::Vec3 kSun = glm::normalize(engine::Vec3(0.35f, -1.0f, 0.55f));

}  // namespace

SceneRenderer::SceneRenderer(const GlApi& gl, GLuint iconTexture)
    : gl_(gl), iconTexture_(iconTexture) {
  meshProgram_ = BuildProgram(gl_, kMeshVertex, kMeshFragment, error_);
  if (meshProgram_ == 0) return;
  billboardProgram_ = BuildProgram(gl_, kBillboardVertex, kBillboardFragment, error_);
  if (billboardProgram_ == 0) return;
  shadowProgram_ = BuildProgram(gl_, kBillboardVertex, kShadowFragment, error_);
  if (shadowProgram_ == 0) return;
  uShadowViewProj_ = gl_.GetUniformLocation(shadowProgram_, "uViewProj");
  skyProgram_ = BuildProgram(gl_, kSkyVertex, kSkyFragment, error_);
  if (skyProgram_ == 0) return;
  uSkyViewProjTurn_ = gl_.GetUniformLocation(skyProgram_, "uViewProjTurn");
  uSkyZenith_ = gl_.GetUniformLocation(skyProgram_, "uZenith");
  uSkyHorizon_ = gl_.GetUniformLocation(skyProgram_, "uHorizon");
  const std::vector<engine::Vec3> dome = SkyDome::Triangles();
  skyCount_ = static_cast<int>(dome.size());
  gl_.GenVertexArrays(1, &skyVao_);
  gl_.GenBuffers(1, &skyVbo_);
  gl_.BindVertexArray(skyVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(engine::Vec3)),
                 dome.data(), GL_STATIC_DRAW);
  VertexAttribute(gl_, 0, 3, sizeof(engine::Vec3), 0);
  uViewProj_ = gl_.GetUniformLocation(meshProgram_, "uViewProj");
  uLight_ = gl_.GetUniformLocation(meshProgram_, "uLight");
  uBillboardViewProj_ = gl_.GetUniformLocation(billboardProgram_, "uViewProj");
  uBillboardTexture_ = gl_.GetUniformLocation(billboardProgram_, "uTexture");

  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const IndexedShape indexed = ShareCorners(BuildPrimitive(
        static_cast<Primitive>(i % kPrimitiveCount), static_cast<Detail>(i / kPrimitiveCount)));
    Shape& shape = shapes_[i];
    gl_.GenVertexArrays(1, &shape.vao);
    gl_.GenBuffers(1, &shape.vbo);
    gl_.GenBuffers(1, &shape.ibo);
    gl_.BindVertexArray(shape.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, shape.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indexed.vertices.size() * sizeof(MeshVertex)),
                   indexed.vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(std::uint16_t)),
                   indexed.indices.data(), GL_STATIC_DRAW);
    VertexAttribute(gl_, 0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    VertexAttribute(gl_, 1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    shape.count = static_cast<int>(indexed.indices.size());
    for (GLuint a = kModelAttribute; a <= kColorAttribute; ++a) {
      gl_.EnableVertexAttribArray(a);
      gl_.VertexAttribDivisor(a, 1);
    }
  }
  gl_.GenBuffers(1, &instanceVbo_);
  gl_.GenVertexArrays(1, &billboardVao_);
  gl_.GenBuffers(1, &billboardVbo_);
  gl_.BindVertexArray(billboardVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  VertexAttribute(gl_, 0, 3, sizeof(BillboardVertex), offsetof(BillboardVertex, x));
  VertexAttribute(gl_, 1, 2, sizeof(BillboardVertex), offsetof(BillboardVertex, u));
  VertexAttribute(gl_, 2, 4, sizeof(BillboardVertex), offsetof(BillboardVertex, r));
  gl_.BindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  for (Shape& shape : shapes_) {
    if (shape.vbo != 0) gl_.DeleteBuffers(1, &shape.vbo);
    if (shape.ibo != 0) gl_.DeleteBuffers(1, &shape.ibo);
    if (shape.vao != 0) gl_.DeleteVertexArrays(1, &shape.vao);
  }
  if (billboardVbo_ != 0) gl_.DeleteBuffers(1, &billboardVbo_);
  if (instanceVbo_ != 0) gl_.DeleteBuffers(1, &instanceVbo_);
  if (billboardVao_ != 0) gl_.DeleteVertexArrays(1, &billboardVao_);
  if (meshProgram_ != 0) gl_.DeleteProgram(meshProgram_);
  if (billboardProgram_ != 0) gl_.DeleteProgram(billboardProgram_);
  if (shadowProgram_ != 0) gl_.DeleteProgram(shadowProgram_);
  if (skyVbo_ != 0) gl_.DeleteBuffers(1, &skyVbo_);
  if (skyVao_ != 0) gl_.DeleteVertexArrays(1, &skyVao_);
  if (skyProgram_ != 0) gl_.DeleteProgram(skyProgram_);
}

void SceneRenderer::DrawSky(const ViewSetup& view) {
  // Only where the depth buffer still holds the far plane.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  gl_.UseProgram(skyProgram_);
  // The sky is infinitely far: only the view's turn moves it.
  const engine::Mat4 turn = view.projection * engine::Mat4(glm::mat3(view.view));
  gl_.UniformMatrix4fv(uSkyViewProjTurn_, 1, GL_FALSE, glm::value_ptr(turn));
  gl_.Uniform3f(uSkyZenith_, kZenith.r, kZenith.g, kZenith.b);
  gl_.Uniform3f(uSkyHorizon_, kHorizon.r, kHorizon.g, kHorizon.b);
  gl_.BindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, skyCount_);
  glDepthMask(GL_TRUE);
  skyDrawn_ = true;
}

void SceneRenderer::Draw(const SceneFrame& frame, float viewportHeight) {
  if (!Ok()) return;
  const engine::Mat4 viewProj = frame.view.projection * frame.view.view;
  skyDrawn_ = false;
  DrawMeshes(frame, viewportHeight, viewProj);
  if (!skyDrawn_) DrawSky(frame.view);
  glEnable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawShadows(frame);
  DrawBillboards(frame);
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
}

void SceneRenderer::UseMeshProgram(const engine::Mat4& viewProj) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  gl_.UseProgram(meshProgram_);
  // Each triangle's light is carried by its first corner.
  gl_.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  gl_.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  gl_.Uniform3f(uLight_, kSun.x, kSun.y, kSun.z);
}

void SceneRenderer::DrawMeshes(const SceneFrame& frame, float viewportHeight,
                               const engine::Mat4& viewProj) {
  if (frame.meshes.empty()) return;
  batches_.Plan(frame.meshes, frame.view, viewportHeight);
  static_assert(sizeof(MeshInstance) == 29 * sizeof(float));
  instances_.clear();
  for (const std::size_t i : batches_.Order()) {
    const MeshDraw& mesh = frame.meshes[i];
    instances_.push_back(
        {mesh.model, glm::transpose(glm::inverse(glm::mat3(mesh.model))), mesh.color});
  }
  const bool viewMirrored = glm::determinant(glm::mat3(frame.view.view)) < 0.0f;
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
  // Opaque meshes overwrite what they cover: blending them would only read the pixels
  // back for nothing.
  glDisable(GL_BLEND);
  UseMeshProgram(viewProj);
  for (const MeshRun& run : batches_.Runs()) {
    const bool seeThrough = frame.meshes[batches_.Order()[run.first]].color.a < 1.0f;
    if (seeThrough && !skyDrawn_) {
      // What shows through a see-through mesh is already there, the sky included.
      DrawSky(frame.view);
      UseMeshProgram(viewProj);
      glEnable(GL_BLEND);
      gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const Shape& shape = shapes_[static_cast<std::size_t>(run.detail) * kPrimitiveCount +
                                 static_cast<std::size_t>(run.primitive)];
    gl_.BindVertexArray(shape.vao);
    // Without a base instance in GL 3.3 the run's instances are found by moving the
    // attributes' start.
    const std::size_t base = run.first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
      InstanceAttribute(kModelAttribute + column, 4,
                        base + offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    }
    for (GLuint column = 0; column < 3; ++column) {
      InstanceAttribute(kNormalMatrixAttribute + column, 3,
                        base + offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float));
    }
    InstanceAttribute(kColorAttribute, 4, base + offsetof(MeshInstance, color));
    if (run.cull) {
      // Outward faces wind clockwise on the screen; a mirrored model turns them round.
      glEnable(GL_CULL_FACE);
      glFrontFace(run.mirrored != viewMirrored ? GL_CCW : GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    gl_.DrawElementsInstanced(GL_TRIANGLES, shape.count, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(run.count));
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void SceneRenderer::InstanceAttribute(GLuint index, GLint size, std::size_t offset) const {
  gl_.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset));
}

void SceneRenderer::DrawBillboards(const SceneFrame& frame) {
  if (frame.billboards.empty()) return;
  std::vector<BillboardVertex>& vertices = billboardVertices_;
  vertices.clear();
  for (const BillboardDraw& b : frame.billboards) {
    const IconSet::Icon icon =
        b.sprite.empty() ? IconSet::Icon{IconSet::Shape::kDot} : IconSet::Find(b.sprite);
    float u0, v0, u1, v1;
    IconSet::CellUv(icon.shape, u0, v0, u1, v1);
    const engine::Vec3 r = frame.view.right * (b.size * 0.5f);
    const engine::Vec3 u = frame.view.up * (b.size * 0.5f);
    const engine::Color c(b.color.r * icon.tint.r, b.color.g * icon.tint.g, b.color.b * icon.tint.b,
                          b.color.a * icon.tint.a);
    auto at = [&](const engine::Vec3& p, float tu, float tv) {
      return BillboardVertex{p.x, p.y, p.z, tu, tv, c.r, c.g, c.b, c.a};
    };
    const BillboardVertex bl = at(b.center - r - u, u0, v1);
    const BillboardVertex br = at(b.center + r - u, u1, v1);
    const BillboardVertex tr = at(b.center + r + u, u1, v0);
    const BillboardVertex tl = at(b.center - r + u, u0, v0);
    vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
  }
  DrawTextured(frame, vertices.data(), vertices.size());
}

void SceneRenderer::DrawShadows(const SceneFrame& frame) {
  const std::vector<ShadowBlob> blobs = BlobShadows::Cast(frame.meshes, kSun);
  if (blobs.empty()) return;
  // A square round the patch's circle, in two triangles: the renderer's threads blend its
  // corners for nothing, but each triangle set up costs the thread that draws more than
  // the corners cost them, and an outline closer to the circle needs more triangles.
  constexpr std::array<engine::Vec2, 4> kCorners{
      engine::Vec2(-1.0f, -1.0f), engine::Vec2(1.0f, -1.0f), engine::Vec2(1.0f, 1.0f),
      engine::Vec2(-1.0f, 1.0f)};
  std::vector<BillboardVertex>& vertices = billboardVertices_;
  vertices.clear();
  for (const ShadowBlob& b : blobs) {
    auto at = [&](const engine::Vec2& p) {
      return BillboardVertex{b.center.x + p.x * b.radiusX,
                             b.center.y,
                             b.center.z + p.y * b.radiusZ,
                             p.x,
                             p.y,
                             0.10f,
                             0.08f,
                             0.14f,
                             b.alpha};
    };
    const BillboardVertex first = at(kCorners[0]);
    const BillboardVertex across = at(kCorners[2]);
    vertices.insert(vertices.end(),
                    {first, at(kCorners[1]), across, first, across, at(kCorners[3])});
  }
  // Lifted toward the camera in depth only, so the patches never fight the floor.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  gl_.UseProgram(shadowProgram_);
  DrawWorldTriangles(frame, uShadowViewProj_, vertices.data(), vertices.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawTextured(const SceneFrame& frame, const void* vertices, std::size_t count) {
  gl_.UseProgram(billboardProgram_);
  gl_.ActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  gl_.Uniform1i(uBillboardTexture_, 0);
  DrawWorldTriangles(frame, uBillboardViewProj_, vertices, count);
}

void SceneRenderer::DrawWorldTriangles(const SceneFrame& frame, GLint viewProjUniform,
                                       const void* vertices, std::size_t count) {
  glDepthMask(GL_FALSE);
  const engine::Mat4 viewProj = frame.view.projection * frame.view.view;
  gl_.UniformMatrix4fv(viewProjUniform, 1, GL_FALSE, glm::value_ptr(viewProj));
  gl_.BindVertexArray(billboardVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(BillboardVertex)),
                 vertices, GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  glDepthMask(GL_TRUE);
}

}  // namespace render
