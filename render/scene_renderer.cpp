#include "render/scene_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <vector>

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

struct BillboardVertex {
  float x, y, z, u, v, r, g, b, a;
};

}  // namespace

SceneRenderer::SceneRenderer(const GlApi& gl, GLuint iconTexture)
    : gl_(gl), iconTexture_(iconTexture) {
  meshProgram_ = BuildProgram(gl_, kMeshVertex, kMeshFragment, error_);
  if (meshProgram_ == 0) return;
  billboardProgram_ = BuildProgram(gl_, kBillboardVertex, kBillboardFragment, error_);
  if (billboardProgram_ == 0) return;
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
}

void SceneRenderer::Draw(const SceneFrame& frame) {
  if (!Ok()) return;
  const engine::Mat4 viewProj = frame.view.projection * frame.view.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // content may mirror objects with negative scales
  glEnable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  gl_.UseProgram(meshProgram_);
  gl_.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  const engine::Vec3 light = glm::normalize(engine::Vec3(0.35f, -1.0f, 0.55f));
  gl_.Uniform3f(uLight_, light.x, light.y, light.z);
  for (const MeshDraw& mesh : frame.meshes) {
    const Shape& shape = shapes_[static_cast<std::size_t>(mesh.primitive)];
    gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(mesh.model));
    gl_.Uniform4f(uColor_, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    gl_.BindVertexArray(shape.vao);
    glDrawArrays(GL_TRIANGLES, 0, shape.count);
  }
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
  glDepthMask(GL_FALSE);
  gl_.UseProgram(billboardProgram_);
  const engine::Mat4 viewProj = frame.view.projection * frame.view.view;
  gl_.UniformMatrix4fv(uBillboardViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  gl_.ActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  gl_.Uniform1i(uBillboardTexture_, 0);
  gl_.BindVertexArray(billboardVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex)),
                 vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDepthMask(GL_TRUE);
}

}  // namespace render
