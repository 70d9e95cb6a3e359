#include "render/scene_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <vector>

#include "render/blob_shadows.h"
#include "render/icon_set.h"

namespace render {

namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec3 vNormal;
void main() {
  vNormal = normalize(transpose(inverse(mat3(uModel))) * aNormal);
  gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLight;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, -uLight), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = uColor.rgb * (0.38 + 0.22 * sky + 0.55 * sun);
  outColor = vec4(lit, uColor.a);
}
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

// The sky behind the venue: every pixel looks along its own ray, pale at the horizon and
// deeper blue overhead.
constexpr const char* kSkyVertex = R"(#version 330 core
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
  vNdc = kCorners[gl_VertexID];
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
  vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float up = clamp(ray.y, 0.0, 1.0);
  outColor = vec4(mix(uHorizon, uZenith, pow(up, 0.6)), 1.0);
}
)";

struct BillboardVertex {
  float x, y, z, u, v, r, g, b, a;
};

// The sun: from above, behind the camera's right shoulder.
const engine::Vec3 kSun = glm::normalize(engine::Vec3(0.35f, -1.0f, 0.55f));

}  // namespace

SceneRenderer::SceneRenderer(const GlApi& gl, GLuint iconTexture)
    : gl_(gl), iconTexture_(iconTexture) {
  meshProgram_ = BuildProgram(gl_, kMeshVertex, kMeshFragment, error_);
  if (meshProgram_ == 0) return;
  billboardProgram_ = BuildProgram(gl_, kBillboardVertex, kBillboardFragment, error_);
  if (billboardProgram_ == 0) return;
  skyProgram_ = BuildProgram(gl_, kSkyVertex, kSkyFragment, error_);
  if (skyProgram_ == 0) return;
  uSkyInvViewProj_ = gl_.GetUniformLocation(skyProgram_, "uInvViewProj");
  uSkyZenith_ = gl_.GetUniformLocation(skyProgram_, "uZenith");
  uSkyHorizon_ = gl_.GetUniformLocation(skyProgram_, "uHorizon");
  gl_.GenVertexArrays(1, &skyVao_);
  uViewProj_ = gl_.GetUniformLocation(meshProgram_, "uViewProj");
  uModel_ = gl_.GetUniformLocation(meshProgram_, "uModel");
  uColor_ = gl_.GetUniformLocation(meshProgram_, "uColor");
  uLight_ = gl_.GetUniformLocation(meshProgram_, "uLight");
  uBillboardViewProj_ = gl_.GetUniformLocation(billboardProgram_, "uViewProj");
  uBillboardTexture_ = gl_.GetUniformLocation(billboardProgram_, "uTexture");

  for (int i = 0; i < kPrimitiveCount; ++i) {
    const std::vector<MeshVertex> vertices = BuildPrimitive(static_cast<Primitive>(i));
    Shape& shape = shapes_[static_cast<std::size_t>(i)];
    gl_.GenVertexArrays(1, &shape.vao);
    gl_.GenBuffers(1, &shape.vbo);
    gl_.BindVertexArray(shape.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, shape.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    VertexAttribute(gl_, 0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    VertexAttribute(gl_, 1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    shape.count = static_cast<int>(vertices.size());
  }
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
    if (shape.vao != 0) gl_.DeleteVertexArrays(1, &shape.vao);
  }
  if (billboardVbo_ != 0) gl_.DeleteBuffers(1, &billboardVbo_);
  if (billboardVao_ != 0) gl_.DeleteVertexArrays(1, &billboardVao_);
  if (meshProgram_ != 0) gl_.DeleteProgram(meshProgram_);
  if (billboardProgram_ != 0) gl_.DeleteProgram(billboardProgram_);
  if (skyVao_ != 0) gl_.DeleteVertexArrays(1, &skyVao_);
  if (skyProgram_ != 0) gl_.DeleteProgram(skyProgram_);
}

void SceneRenderer::DrawSky(const engine::Mat4& viewProj) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  gl_.UseProgram(skyProgram_);
  const engine::Mat4 inverse = glm::inverse(viewProj);
  gl_.UniformMatrix4fv(uSkyInvViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
  gl_.Uniform3f(uSkyZenith_, kZenith.r, kZenith.g, kZenith.b);
  gl_.Uniform3f(uSkyHorizon_, kHorizon.r, kHorizon.g, kHorizon.b);
  gl_.BindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(const SceneFrame& frame) {
  if (!Ok()) return;
  const engine::Mat4 viewProj = frame.view.projection * frame.view.view;
  DrawSky(viewProj);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // content may mirror objects with negative scales
  glEnable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  gl_.UseProgram(meshProgram_);
  gl_.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  gl_.Uniform3f(uLight_, kSun.x, kSun.y, kSun.z);
  for (const MeshDraw& mesh : frame.meshes) {
    const Shape& shape = shapes_[static_cast<std::size_t>(mesh.primitive)];
    gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(mesh.model));
    gl_.Uniform4f(uColor_, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    gl_.BindVertexArray(shape.vao);
    glDrawArrays(GL_TRIANGLES, 0, shape.count);
  }
  DrawShadows(frame);
  DrawBillboards(frame);
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
}

void SceneRenderer::DrawBillboards(const SceneFrame& frame) {
  if (frame.billboards.empty()) return;
  std::vector<BillboardVertex> vertices;
  vertices.reserve(frame.billboards.size() * 6);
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
  float u0, v0, u1, v1;
  IconSet::CellUv(IconSet::Shape::kDot, u0, v0, u1, v1);
  std::vector<BillboardVertex> vertices;
  vertices.reserve(blobs.size() * 6);
  for (const ShadowBlob& b : blobs) {
    auto at = [&](float dx, float dz, float tu, float tv) {
      return BillboardVertex{b.center.x + dx, b.center.y, b.center.z + dz, tu,     tv,
                             0.10f,           0.08f,      0.14f,           b.alpha};
    };
    const BillboardVertex a = at(-b.radiusX, -b.radiusZ, u0, v1);
    const BillboardVertex c = at(b.radiusX, -b.radiusZ, u1, v1);
    const BillboardVertex d = at(b.radiusX, b.radiusZ, u1, v0);
    const BillboardVertex e = at(-b.radiusX, b.radiusZ, u0, v0);
    vertices.insert(vertices.end(), {a, c, d, a, d, e});
  }
  // Lifted toward the camera in depth only, so the patches never fight the floor.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  DrawTextured(frame, vertices.data(), vertices.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawTextured(const SceneFrame& frame, const void* vertices, std::size_t count) {
  glDepthMask(GL_FALSE);
  gl_.UseProgram(billboardProgram_);
  const engine::Mat4 viewProj = frame.view.projection * frame.view.view;
  gl_.UniformMatrix4fv(uBillboardViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  gl_.ActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  gl_.Uniform1i(uBillboardTexture_, 0);
  gl_.BindVertexArray(billboardVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(BillboardVertex)),
                 vertices, GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  glDepthMask(GL_TRUE);
}

}  // namespace render
