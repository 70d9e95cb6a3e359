/*
 * Converts colours between text, packed 32-bit values and float channels. FromHtmlString sends
 * text starting with # to FromHex and looks up the rest in a table of names. ToHex writes eight
 * digits without a #, which FromHex reads back but FromHtmlString does not, as it would take them
 * for a name.
 */
#include "engine/math/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  // Must be lower case, as the lookup compares it with lowered text.
  std::string_view name;
  std::uint32_t rgba;
};

// The names every colour picker of the web understands, as 0xRRGGBBAA.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xFF0000FF},      {"cyan", 0x00FFFFFF},      {"blue", 0x0000FFFF},
    {"darkblue", 0x0000A0FF}, {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},
    {"yellow", 0xFFFF00FF},   {"lime", 0x00FF00FF},      {"fuchsia", 0xFF00FFFF},
    {"white", 0xFFFFFFFF},    {"silver", 0xC0C0C0FF},    {"grey", 0x808080FF},
    {"gray", 0x808080FF},     {"black", 0x000000FF},     {"orange", 0xFFA500FF},
    {"brown", 0xA52A2AFF},    {"maroon", 0x800000FF},    {"green", 0x008000FF},
    {"olive", 0x808000FF},    {"navy", 0x000080FF},      {"teal", 0x008080FF},
    {"aqua", 0x00FFFFFF},
}};

Color FromRgba32(std::uint32_t v) {
  // 0xFFA500FF gives 1, 165/255 or about 0.647, 0 and 1.
  auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFFu) / 255.0f; };
  return Color(channel(24), channel(16), channel(8), channel(0));
}

std::uint32_t ToByte(float channel) {
  // Clamped first so that a channel outside 0 to 1 still fits two hex digits. 0.5 becomes 127.5
  // and rounds to 128, which is 80 in hex.
  return static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const std::size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  std::array<int, 8> digits{};
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 1, so the forms with three or six digits come out opaque.
  std::array<float, 4> out{0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t c = 0; c < channels; ++c) {
    // A short digit stands for itself twice: "F" is "FF".
    const int value = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
    // F80 gives 255, 136 and 0 before the division; FF8000 gives 255, 128 and 0.
    out[c] = static_cast<float>(value) / 255.0f;
  }
  return Color(out[0], out[1], out[2], out[3]);
}

std::optional<Color> Color::FromHtmlString(std::string_view text) {
  if (!text.empty() && text.front() == '#') return FromHex(text);
  std::string lower(text);
  // tolower is undefined for negative values other than EOF, hence the unsigned char in the
  // lambda.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NamedColor& named : kNamedColors) {
    if (named.name == lower) return FromRgba32(named.rgba);
  }
  return std::nullopt;
}

std::string Color::ToHex() const {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

bool Approximately(const Color& x, const Color& y, float epsilon) {
  // Each channel is compared on its own, alpha included, and a difference equal to epsilon still
  // passes.
  return std::abs(x.r - y.r) <= epsilon && std::abs(x.g - y.g) <= epsilon &&
         std::abs(x.b - y.b) <= epsilon && std::abs(x.a - y.a) <= epsilon;
}

}  // namespace engine
