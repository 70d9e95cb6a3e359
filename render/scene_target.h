#pragma once

#include "engine/math/vec.h"
#include "render/gl_api.h"

namespace render {

// An off-screen picture smaller than the window that the venue is drawn into and then
// stretched over the window: a software renderer's cost grows with the pixels it fills,
// and the venue stays sharp enough at a fraction of a large window while the canvases
// are still drawn at the window's own size. Needs a current GL context for its whole
// life.
class SceneTarget {
 public:
  static constexpr float kSmallestScale = 0.25f;

  explicit SceneTarget(const GlApi& gl) : gl_(gl) {}
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // The picture's size for a drawable of `drawable` pixels at `scale` (clamped to
  // kSmallestScale..1): at least a pixel each way.
  static engine::Vec2 SizeFor(const engine::Vec2& drawable, float scale);

  // Makes the picture `size` pixels and draws into it from now on; false (drawing stays
  // where it was) when the driver cannot.
  bool Begin(const engine::Vec2& size);
  // Stretches the picture over the window's drawable and draws there again.
  void End(const engine::Vec2& drawable);

 private:
  void Release();

  const GlApi& gl_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool broken_ = false;  // the driver refused once: never asked again
};

}  // namespace render
