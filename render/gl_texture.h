#pragma once

#include <cstdint>
#include <vector>

#include "render/gl_api.h"

namespace render {

// An RGBA texture of the current context, deleted with this object.
class GlTexture {
 public:
  GlTexture() = default;
  GlTexture(int width, int height, const std::vector<std::uint8_t>& rgba);
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GlTexture(GlTexture&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlTexture& operator=(GlTexture&& other) noexcept;

  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace render
