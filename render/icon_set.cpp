#include "render/icon_set.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace render {

namespace {

using engine::Color;

struct Rgba {
  float r, g, b, a;
};

float Coverage(float signedDistance) {
  return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

float Circle(float x, float y, float cx, float cy, float radius) {
  return std::hypot(x - cx, y - cy) - radius;
}

float RoundedBox(float x, float y, float half, float radius) {
  const float qx = std::abs(x - 32.0f) - (half - radius);
  const float qy = std::abs(y - 32.0f) - (half - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

// Signed distance to a simple polygon (negative inside), in pixel space.
float Polygon(float x, float y, const std::vector<std::array<float, 2>>& p) {
  float nearest = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const auto& a = p[j];
    const auto& b = p[i];
    if ((b[1] > y) != (a[1] > y) && x < (a[0] - b[0]) * (y - b[1]) / (a[1] - b[1]) + b[0]) {
      inside = !inside;
    }
    const float ex = b[0] - a[0];
    const float ey = b[1] - a[1];
    const float t =
        std::clamp(((x - a[0]) * ex + (y - a[1]) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    nearest = std::min(nearest, std::hypot(x - (a[0] + ex * t), y - (a[1] + ey * t)));
  }
  return inside ? -nearest : nearest;
}

std::vector<std::array<float, 2>> StarPoints() {
  std::vector<std::array<float, 2>> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = (i % 2 == 0) ? 29.0f : 12.5f;
    points.push_back({32.0f + r * std::cos(angle), 33.0f + r * std::sin(angle)});
  }
  return points;
}

Rgba Over(const Rgba& top, const Rgba& under) {
  const float a = top.a + under.a * (1.0f - top.a);
  if (a <= 0.0f) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

Rgba Paint(IconSet::Shape shape, float x, float y) {
  using Shape = IconSet::Shape;
  switch (shape) {
    case Shape::kSolid:
      return {1, 1, 1, 1};
    case Shape::kRounded:
      return {1, 1, 1, Coverage(RoundedBox(x, y, 31.5f, 12.0f))};
    case Shape::kDot: {
      const float d = std::hypot(x - 32.0f, y - 32.0f) / 31.0f;
      return {1, 1, 1, std::clamp(1.0f - d * d, 0.0f, 1.0f)};
    }
    case Shape::kCoin: {
      Rgba c{0.80f, 0.52f, 0.05f, Coverage(Circle(x, y, 32, 32, 30))};
      c = Over({1.0f, 0.80f, 0.15f, Coverage(Circle(x, y, 32, 32, 25))}, c);
      c = Over({0.93f, 0.62f, 0.08f, Coverage(std::abs(Circle(x, y, 32, 32, 16)) - 2.5f)}, c);
      return c;
    }
    case Shape::kStar: {
      const float d = Polygon(x, y, StarPoints());
      return Over({1.0f, 0.86f, 0.2f, Coverage(d + 1.5f)},
                  {0.85f, 0.55f, 0.05f, Coverage(d - 1.5f)});
    }
    case Shape::kHeart: {
      const float d = std::min(
          {Circle(x, y, 21, 24, 13), Circle(x, y, 43, 24, 13),
           Polygon(x, y, {{9.5f, 29.0f}, {32.0f, 56.0f}, {54.5f, 29.0f}, {32.0f, 22.0f}})});
      return {0.93f, 0.22f, 0.30f, Coverage(d)};
    }
    case Shape::kGem: {
      const float d = Polygon(x, y, {{32, 4}, {58, 26}, {32, 60}, {6, 26}});
      Rgba c{0.15f, 0.65f, 0.95f, Coverage(d)};
      if (y < 26.0f) c = Over({0.55f, 0.88f, 1.0f, Coverage(d + 3.0f)}, c);
      return c;
    }
    case Shape::kLock: {
      const float box = Polygon(x, y, {{10, 28}, {10, 58}, {54, 58}, {54, 28}});
      const float shackle = std::max(std::abs(Circle(x, y, 32, 26, 14)) - 4.0f, y - 30.0f);
      Rgba c{0.35f, 0.35f, 0.4f, Coverage(std::min(box, shackle))};
      c = Over({0.15f, 0.15f, 0.18f, Coverage(Circle(x, y, 32, 42, 5))}, c);
      return c;
    }
    case Shape::kArrow:
      return {1, 1, 1,
              Coverage(std::min(Polygon(x, y, {{32, 4}, {60, 34}, {4, 34}}),
                                Polygon(x, y, {{22, 33}, {22, 60}, {42, 60}, {42, 33}})))};
    case Shape::kPlay: {
      Rgba c{0.25f, 0.72f, 0.30f, Coverage(RoundedBox(x, y, 30.0f, 10.0f))};
      return Over({1, 1, 1, Coverage(Polygon(x, y, {{24, 16}, {24, 48}, {48, 32}}))}, c);
    }
    case Shape::kCount:
      break;
  }
  return {0, 0, 0, 0};
}

bool Has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return name.find(w) != std::string::npos; });
}

}  // namespace

IconSet::IconSet() {
  const int w = Width();
  pixels_.assign(static_cast<std::size_t>(w * kCell * 4), 0);
  for (int s = 0; s < static_cast<int>(Shape::kCount); ++s) {
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // Four samples a pixel keep the small shapes smooth.
        Rgba sum{0, 0, 0, 0};
        for (const float oy : {0.25f, 0.75f}) {
          for (const float ox : {0.25f, 0.75f}) {
            const Rgba c = Paint(static_cast<Shape>(s), static_cast<float>(x) + ox,
                                 static_cast<float>(y) + oy);
            sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
          }
        }
        const float a = sum.a / 4.0f;
        const std::size_t at = static_cast<std::size_t>((y * w + s * kCell + x) * 4);
        auto byte = [](float v) {
          return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        pixels_[at + 0] = byte(sum.a > 0.0f ? sum.r / sum.a : 1.0f);
        pixels_[at + 1] = byte(sum.a > 0.0f ? sum.g / sum.a : 1.0f);
        pixels_[at + 2] = byte(sum.a > 0.0f ? sum.b / sum.a : 1.0f);
        pixels_[at + 3] = byte(a);
      }
    }
  }
}

IconSet::Icon IconSet::Find(std::string_view spriteName) {
  if (spriteName.empty()) return {};
  std::string name(spriteName);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Has(name, {"coin", "money", "cash", "dollar", "gold", "soft"})) return {Shape::kCoin};
  if (Has(name, {"star", "xp", "exp"})) return {Shape::kStar};
  if (Has(name, {"heart", "like", "life"})) return {Shape::kHeart};
  if (Has(name, {"gem", "diamond", "crystal", "hard"})) return {Shape::kGem};
  if (Has(name, {"lock"})) return {Shape::kLock};
  if (Has(name, {"arrow", "pointer"})) return {Shape::kArrow};
  if (Has(name, {"play", "video", "ads", "advert", "reward"})) return {Shape::kPlay};
  if (Has(name, {"circle", "round", "dot", "knob", "stick", "joy"})) return {Shape::kDot};
  if (Has(name, {"bar", "fill", "white", "solid", "pixel"})) return {Shape::kSolid};
  if (Has(name, {"bg", "back", "panel", "frame", "button", "btn", "window", "card", "plate"})) {
    return {Shape::kRounded};
  }
  // A colour of its own, light enough that dark text stays readable on it.
  const std::size_t h = std::hash<std::string>{}(name);
  const float hue = static_cast<float>(h % 360) / 60.0f;
  const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
  const std::array<std::array<float, 3>, 6> sextants{
      {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}}};
  const auto& rgb = sextants[static_cast<std::size_t>(hue) % 6];
  return {Shape::kRounded,
          Color(0.55f + 0.45f * rgb[0], 0.55f + 0.45f * rgb[1], 0.55f + 0.45f * rgb[2], 1.0f)};
}

void IconSet::CellUv(Shape shape, float& u0, float& v0, float& u1, float& v1) {
  const float count = static_cast<float>(Shape::kCount);
  const float s = static_cast<float>(shape);
  // Half a pixel in, so that neighbouring cells never bleed in.
  const float inset = 0.5f / static_cast<float>(kCell);
  u0 = (s + inset) / count;
  u1 = (s + 1.0f - inset) / count;
  v0 = inset;
  v1 = 1.0f - inset;
}

}  // namespace render
