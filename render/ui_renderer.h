#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "render/gl_api.h"
#include "render/ui_geometry.h"

namespace render {

// Draws canvas batches over the venue in screen pixels, clipping each to its area.
class UiRenderer {
 public:
  UiRenderer(const GlApi& gl, GLuint iconTexture, GLuint fontTexture);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // `framebuffer` is the drawable's size in pixels, `screen` the engine's screen size.
  void Draw(const std::vector<UiBatch>& batches, const engine::Vec2& framebuffer,
            const engine::Vec2& screen);

 private:
  const GlApi& gl_;
  GLuint iconTexture_;
  GLuint fontTexture_;
  std::string error_;
  GLuint program_ = 0;
  GLint uProjection_ = -1, uTexture_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<UiVertex> vertices_;  // the frame's batches end to end, kept between frames
};

}  // namespace render
