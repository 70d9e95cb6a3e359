#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "render/gl_api.h"
#include "render/ui_atlas.h"
#include "render/ui_geometry.h"

namespace render {

// The vertices from `from` up to `to` are the ones that differ between two frames' lists
// (all of them when the lists' lengths differ); an empty span when none does.
struct VertexSpan {
  std::size_t from = 0;
  std::size_t to = 0;
};
VertexSpan ChangedSpan(const std::vector<UiVertex>& now, const std::vector<UiVertex>& before);

// Draws canvas batches over the venue in screen pixels, clipping each to its area. Icons
// and characters come from one shared texture, so consecutive batches with the same clip
// go in one draw call.
class UiRenderer {
 public:
  UiRenderer(const GlApi& gl, GLuint atlasTexture, const UiAtlas::Layout& atlas);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // `framebuffer` is the drawable's size in pixels, `screen` the engine's screen size.
  void Draw(const std::vector<UiBatch>& batches, const engine::Vec2& framebuffer,
            const engine::Vec2& screen);

 private:
  // Triangles from `first` on in the frame's vertices that share a clip area.
  struct ClipRun {
    std::optional<engine::Rect> clip;
    GLint first = 0;
    GLsizei count = 0;
  };

  const GlApi& gl_;
  GLuint atlasTexture_;
  UiAtlas::Layout atlas_;
  std::string error_;
  GLuint program_ = 0;
  GLint uProjection_ = -1, uTexture_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  // Sends the frame's vertices to the buffer, only what differs from the last frame's.
  void Upload();

  // The frame's batches end to end and their runs, kept between frames.
  std::vector<UiVertex> vertices_;
  std::vector<UiVertex> uploaded_;  // what the buffer holds
  std::vector<ClipRun> runs_;
};

}  // namespace render
