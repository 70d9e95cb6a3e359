/*
 * Compares reads from the shared texture with reads from each part's own image, using a software
 * version of linear filtering. UiAtlas packs the two images, Parts().Place turns a part's own uv
 * into one of the shared texture, and Sample reads both sides the same way.
 */
#include "render/ui_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Neighbouring bytes differ and the seed shifts the whole sequence, so a read that lands on the
// wrong texel or in the other part gives other values.
RgbaImage Pattern(int width, int height, int seed) {
  RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height * 4; ++i) {
    image.pixels.push_back(static_cast<std::uint8_t>((i * 37 + seed * 101) % 251));
  }
  return image;
}

// What linear filtering with clamped edges reads at `uv`, as GL samples a texture.
engine::Vec4 Sample(const RgbaImage& image, engine::Vec2 uv) {
  // Texel centres lie at half steps, hence the 0.5. At uv 0 this gives -0.5, halfway between texel
  // -1 and texel 0, and the clamp below turns both into texel 0.
  const float x = uv.x * static_cast<float>(image.width) - 0.5f;
  const float y = uv.y * static_cast<float>(image.height) - 0.5f;
  // A plain cast would round -0.5 up to 0 and leave a negative fraction; floor gives -1 and 0.5.
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  auto texel = [&](int tx, int ty) {
    tx = std::clamp(tx, 0, image.width - 1);
    ty = std::clamp(ty, 0, image.height - 1);
    const auto at = static_cast<std::size_t>((ty * image.width + tx) * 4);
    return engine::Vec4(image.pixels[at], image.pixels[at + 1], image.pixels[at + 2],
                        image.pixels[at + 3]);
  };
  return glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), fx),
                  glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx), fy);
}

TEST(UiAtlasTest, EachPartReadsInTheSharedTextureWhatItsOwnTextureWouldHaveGiven) {
  const RgbaImage icons = Pattern(12, 3, 1);
  const RgbaImage font = Pattern(7, 9, 2);
  const UiAtlas atlas(icons, font);
  for (const auto& [texture, part] :
       {std::pair{UiBatch::Texture::kIcons, &icons}, std::pair{UiBatch::Texture::kFont, &font}}) {
    // Edges and corners included: that is where a neighbour would bleed in.
    for (int i = 0; i <= 16; ++i) {
      for (int j = 0; j <= 16; ++j) {
        const engine::Vec2 uv(static_cast<float>(i) / 16.0f, static_cast<float>(j) / 16.0f);
        const engine::Vec4 own = Sample(*part, uv);
        const engine::Vec4 shared = Sample(atlas.Image(), atlas.Parts().Place(texture, uv));
        for (int c = 0; c < 4; ++c) {
          // Channels run from 0 to 255 here, so the tolerance covers float rounding and nothing
          // more.
          EXPECT_NEAR(shared[c], own[c], 0.01f)
              << "part " << static_cast<int>(texture) << " at " << uv.x << "," << uv.y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace render
