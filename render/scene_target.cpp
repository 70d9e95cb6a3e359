/*
 * Keeps one framebuffer, with a colour and a depth renderbuffer, and switches drawing to it and
 * back. Begin rebuilds all three objects only when the whole-pixel size changes, then binds the
 * framebuffer; End copies its colours to framebuffer 0 and leaves that bound. End reads the size
 * that Begin stored, so it belongs after a Begin that returned true.
 */
#include "render/scene_target.h"

#include <algorithm>
#include <cmath>

namespace render {

SceneTarget::~SceneTarget() {
  Release();
}

engine::Vec2 SceneTarget::SizeFor(const engine::Vec2& drawable, float scale) {
  // A scale of 0.1 is raised to 0.25, so a drawable 1001 wide gives 250.25, rounded to 250.
  const float s = std::clamp(scale, kSmallestScale, 1.0f);
  return {std::max(1.0f, std::round(drawable.x * s)), std::max(1.0f, std::round(drawable.y * s))};
}

void SceneTarget::Release() {
  if (framebuffer_ != 0) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) gl_.DeleteRenderbuffers(1, &color_);
  if (depth_ != 0) gl_.DeleteRenderbuffers(1, &depth_);
  // With the names at zero a second Release does nothing, and the next Begin builds afresh.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool SceneTarget::Begin(const engine::Vec2& size) {
  if (broken_) return false;
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  if (framebuffer_ == 0 || w != width_ || h != height_) {
    Release();
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.GenRenderbuffers(1, &color_);
    gl_.GenRenderbuffers(1, &depth_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      broken_ = true;
      return false;
    }
    width_ = w;
    height_ = h;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, w, h);
  return true;
}

void SceneTarget::End(const engine::Vec2& drawable) {
  const auto w = static_cast<GLint>(drawable.x);
  const auto h = static_cast<GLint>(drawable.y);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Colour alone is copied: GL refuses a depth blit with GL_LINEAR, which smooths the stretched
  // picture.
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
}

}  // namespace render
