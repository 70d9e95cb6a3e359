#include "render/sky_dome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace render {
namespace {

// Whether the ray from the eye along `direction` passes through the triangle, with a
// little slack for rays that graze an edge shared by two triangles.
bool Hits(const engine::Vec3& direction, const engine::Vec3& a, const engine::Vec3& b,
          const engine::Vec3& c) {
  const engine::Vec3 ab = b - a;
  const engine::Vec3 ac = c - a;
  const engine::Vec3 p = glm::cross(direction, ac);
  const float det = glm::dot(ab, p);
  if (std::abs(det) < 1e-8f) return false;
  const engine::Vec3 t = -a;
  const float u = glm::dot(t, p) / det;
  const engine::Vec3 q = glm::cross(t, ab);
  const float v = glm::dot(direction, q) / det;
  const float along = glm::dot(ac, q) / det;
  constexpr float kSlack = 1e-4f;
  return u >= -kSlack && v >= -kSlack && u + v <= 1.0f + kSlack && along > 0.0f;
}

TEST(SkyDomeTest, EveryDirectionAboveTheHorizonLooksAtTheDomeAndNoneBelow) {
  const std::vector<engine::Vec3> dome = SkyDome::Triangles();
  ASSERT_EQ(dome.size() % 3, 0u);
  ASSERT_FALSE(dome.empty());
  auto seen = [&](const engine::Vec3& direction) {
    for (std::size_t i = 0; i < dome.size(); i += 3) {
      if (Hits(direction, dome[i], dome[i + 1], dome[i + 2])) return true;
    }
    return false;
  };
  // Round the sky at every height from just above the horizon to straight up, on headings
  // between the dome's corners as well as on them.
  for (int heading = 0; heading < 97; ++heading) {
    const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(heading) / 97.0f;
    for (const float degrees : {0.5f, 3.0f, 17.0f, 30.0f, 45.0f, 61.0f, 75.0f, 89.5f}) {
      const float up = glm::radians(degrees);
      const engine::Vec3 direction(std::cos(up) * std::cos(around), std::sin(up),
                                   std::cos(up) * std::sin(around));
      EXPECT_TRUE(seen(direction)) << "heading " << heading << ", " << degrees << " degrees up";
      EXPECT_FALSE(seen({direction.x, -direction.y, direction.z}))
          << "heading " << heading << ", " << degrees << " degrees down";
    }
  }
  EXPECT_TRUE(seen({0.0f, 1.0f, 0.0f}));
}

}  // namespace
}  // namespace render
