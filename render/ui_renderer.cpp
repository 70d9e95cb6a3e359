/*
 * Draws a frame's batches with one program, one vertex buffer and one texture. Draw joins the
 * vertices into a single list, moves their coordinates into the shared atlas, notes a run for each
 * stretch with the same clip, uploads the list and then issues one draw call per run. Upload
 * compares the list with uploaded_, a copy of the buffer's contents, so nothing else may write to
 * that buffer. Construction, drawing and destruction all need the GL context to be current.
 */
#include "render/ui_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace render {

UiRenderer::UiRenderer(const GlApi& gl, GLuint atlasTexture, const UiAtlas::Layout& atlas)
    : gl_(gl), atlasTexture_(atlasTexture), atlas_(atlas) {
  program_ = BuildTextured2DProgram(gl_, error_);
  if (program_ == 0) return;
  uProjection_ = gl_.GetUniformLocation(program_, "uProjection");
  uTexture_ = gl_.GetUniformLocation(program_, "uTexture");
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenBuffers(1, &vbo_);
  gl_.BindVertexArray(vao_);
  // The vertex array records the buffer bound when an attribute is set, so this comes before the
  // attributes.
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  VertexAttribute(gl_, 0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
  VertexAttribute(gl_, 1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  VertexAttribute(gl_, 2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  gl_.BindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  // Handles are still 0 when the program failed to build, as the constructor then returned early.
  if (vbo_ != 0) gl_.DeleteBuffers(1, &vbo_);
  if (vao_ != 0) gl_.DeleteVertexArrays(1, &vao_);
  if (program_ != 0) gl_.DeleteProgram(program_);
}

void UiRenderer::Draw(const std::vector<UiBatch>& batches, const engine::Vec2& framebuffer,
                      const engine::Vec2& screen) {
  if (!Ok() || batches.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  gl_.BlendEquation(GL_FUNC_ADD);
  // Alpha has its own source factor so that coverage adds up: 0.5 over an opaque 1 gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.UseProgram(program_);
  const engine::Mat4 projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
  gl_.UniformMatrix4fv(uProjection_, 1, GL_FALSE, glm::value_ptr(projection));
  gl_.Uniform1i(uTexture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(vao_);
  // The vertex array does not restore this binding, and Upload writes to whatever is bound here.
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Every batch's triangles go up in one buffer, their texture coordinates moved into the
  // shared texture; each run of batches with one clip then draws its own range.
  vertices_.clear();
  runs_.clear();
  for (const UiBatch& batch : batches) {
    if (batch.vertices.empty()) continue;
    const auto first = static_cast<GLint>(vertices_.size());
    for (UiVertex vertex : batch.vertices) {
      vertex.uv = atlas_.Place(batch.texture, vertex.uv);
      vertices_.push_back(vertex);
    }
    const auto count = static_cast<GLsizei>(batch.vertices.size());
    // Vertices are appended in order, so a neighbour with the same clip only lengthens the run: 6
    // and then 12 vertices become one range of 18.
    if (!runs_.empty() && runs_.back().clip == batch.clip) {
      runs_.back().count += count;
    } else {
      runs_.push_back({batch.clip, first, count});
    }
  }
  Upload();
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Clips are in screen units but glScissor takes framebuffer pixels; a framebuffer twice as wide
  // as the screen gives kx = 2.
  const float kx = framebuffer.x / screen.x;
  const float ky = framebuffer.y / screen.y;
  for (const ClipRun& run : runs_) {
    if (run.clip) {
      const engine::Rect& c = *run.clip;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(c.x * kx)), static_cast<GLint>(std::floor(c.y * ky)),
                static_cast<GLsizei>(std::ceil(std::max(c.width, 0.0f) * kx)),
                static_cast<GLsizei>(std::ceil(std::max(c.height, 0.0f) * ky)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  // Left on, the scissor test would also limit later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
}

VertexSpan ChangedSpan(const std::vector<UiVertex>& now, const std::vector<UiVertex>& before) {
  if (now.size() != before.size()) return {0, now.size()};
  const auto same = [](const UiVertex& a, const UiVertex& b) {
    // Comparing bytes makes 0.0 and -0.0 differ, which costs an upload but never misses a change.
    return std::memcmp(&a, &b, sizeof(UiVertex)) == 0;
  };
  const auto first = std::mismatch(now.begin(), now.end(), before.begin(), same).first;
  if (first == now.end()) return {now.size(), now.size()};
  // The search from the back must stop, since a difference was just found. If only vertices 6 to 8
  // of 12 differ, first is 6, three match at the end, and the span is 6 to 9.
  const auto last = std::mismatch(now.rbegin(), now.rend(), before.rbegin(), same).first;
  return {static_cast<std::size_t>(first - now.begin()),
          now.size() - static_cast<std::size_t>(last - now.rbegin())};
}

void UiRenderer::Upload() {
  // A new length needs new storage; this also covers the first upload, when uploaded_ is empty.
  if (vertices_.size() != uploaded_.size()) {
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                   vertices_.data(), GL_DYNAMIC_DRAW);
    uploaded_ = vertices_;
    return;
  }
  // Most of the canvases stand still from one frame to the next: only the span that
  // changed goes up again.
  const VertexSpan span = ChangedSpan(vertices_, uploaded_);
  if (span.from == span.to) return;
  gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(span.from * sizeof(UiVertex)),
                    static_cast<GLsizeiptr>((span.to - span.from) * sizeof(UiVertex)),
                    &vertices_[span.from]);
  // Keeps the copy equal to the buffer, or the next comparison would miss changes.
  std::copy(vertices_.begin() + static_cast<std::ptrdiff_t>(span.from),
            vertices_.begin() + static_cast<std::ptrdiff_t>(span.to),
            uploaded_.begin() + static_cast<std::ptrdiff_t>(span.from));
}

}  // namespace render
