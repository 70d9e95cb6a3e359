#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

// A linear RGBA colour with float channels, nominally in [0, 1].
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out); nothing when the
  // text is not one of these.
  static std::optional<Color> FromHex(std::string_view text);
  // A hex colour as above (here the '#' is required) or one of the usual colour names
  // ("red", "cyan", "grey", ...), case-insensitive.
  static std::optional<Color> FromHtmlString(std::string_view text);
  // "RRGGBBAA" in upper case, channels clamped to [0, 1].
  std::string ToHex() const;

  constexpr Vec4 ToVec4() const { return Vec4(r, g, b, a); }
  static constexpr Color FromVec4(const Vec4& v) { return Color(v.x, v.y, v.z, v.w); }
  // The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

  constexpr bool operator==(const Color&) const = default;
};

constexpr Color operator+(const Color& x, const Color& y) {
  return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
}
constexpr Color operator-(const Color& x, const Color& y) {
  return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
}
constexpr Color operator*(const Color& x, const Color& y) {
  return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
}
constexpr Color operator*(const Color& x, float k) {
  return Color(x.r * k, x.g * k, x.b * k, x.a * k);
}
constexpr Color operator*(float k, const Color& x) {
  return x * k;
}

// Interpolation from `from` to `to`; the plain form clamps `t` to [0, 1].
constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
  return from + (to - from) * t;
}
constexpr Color Lerp(const Color& from, const Color& to, float t) {
  return LerpUnclamped(from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

// Every channel within `epsilon` of the other colour's.
bool Approximately(const Color& x, const Color& y, float epsilon = 1e-5f);

inline constexpr Color kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kColorClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color kColorRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kColorGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kColorBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kColorYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color kColorCyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kColorMagenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kColorGray{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace engine
