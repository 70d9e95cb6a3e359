#pragma once

#include <array>
#include <string>

#include "render/gl_api.h"
#include "render/scene_frame.h"

namespace render {

// Draws a gathered frame of the venue: flat-shaded primitives in their material colours
// under one sun and a sky light, then particles and scene sprites as camera-facing
// squares. Needs a current GL 3.3 context for its whole life.
class SceneRenderer {
 public:
  SceneRenderer(const GlApi& gl, GLuint iconTexture);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  void Draw(const SceneFrame& frame);

 private:
  void DrawBillboards(const SceneFrame& frame);

  const GlApi& gl_;
  GLuint iconTexture_;
  std::string error_;
  GLuint meshProgram_ = 0;
  GLint uViewProj_ = -1, uModel_ = -1, uColor_ = -1, uLight_ = -1;
  GLuint billboardProgram_ = 0;
  GLint uBillboardViewProj_ = -1, uBillboardTexture_ = -1;
  struct Shape {
    GLuint vao = 0;
    GLuint vbo = 0;
    int count = 0;
  };
  std::array<Shape, kPrimitiveCount> shapes_{};
  GLuint billboardVao_ = 0;
  GLuint billboardVbo_ = 0;
};

}  // namespace render
