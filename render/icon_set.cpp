/*
 * Paints a row of icons in code, one cell for each Shape, and chooses an icon for a sprite by the
 * words in its name. The constructor samples Paint four times a pixel; Paint combines signed
 * distances, negative inside a shape, turns them into alpha with Coverage and stacks the layers
 * with Over. Find and ForUnnamedImage both look names up through Named and differ in their
 * fallback. CellUv then gives the texture coordinates of the chosen cell. The drawings are laid
 * out about the point (32, 32), with y growing downwards.
 */
#include "render/icon_set.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace render {

namespace {

using engine::Color;

// Colour with straight alpha: r, g and b are not multiplied by a, which Over and the constructor
// rely on.
struct Rgba {
  float r, g, b, a;
};

float Coverage(float signedDistance) {
  return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// With radius 0 this is the plain distance to the centre, which the sparkle's halo uses.
float Circle(float x, float y, float cx, float cy, float radius) {
  return std::hypot(x - cx, y - cy) - radius;
}

// A box of half extents (hx, hy) about (cx, cy) with corners of `radius`.
float RoundedRect(float x, float y, float cx, float cy, float hx, float hy, float radius) {
  // Measures from the box shrunk by the radius, folded into one quadrant. For half extents 26 by
  // 12 and radius 10, a point 26 right of the centre has qx 10 and qy -2, so the result is 10 + 0
  // - 10 = 0, right on the edge.
  const float qx = std::abs(x - cx) - (hx - radius);
  const float qy = std::abs(y - cy) - (hy - radius);
  // The first term measures outside the shrunk box and the second inside it; one of them is zero
  // at any point.
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

float RoundedBox(float x, float y, float half, float radius) {
  return RoundedRect(x, y, 32.0f, 32.0f, half, half, radius);
}

// Signed distance to a simple polygon (negative inside), in pixel space.
float Polygon(float x, float y, const std::vector<std::array<float, 2>>& p) {
  float nearest = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is covered without repeating the
  // first point.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const auto& a = p[j];
    const auto& b = p[i];
    // Even-odd test: each edge crossed by a ray towards greater x flips the side. The first
    // comparison also keeps horizontal edges out, which would divide by zero.
    if ((b[1] > y) != (a[1] > y) && x < (a[0] - b[0]) * (y - b[1]) / (a[1] - b[1]) + b[0]) {
      inside = !inside;
    }
    const float ex = b[0] - a[0];
    const float ey = b[1] - a[1];
    // Clamping holds the nearest point between the edge's ends. Two equal neighbouring points
    // would make the divisor zero, so outlines must not repeat one.
    const float t =
        std::clamp(((x - a[0]) * ex + (y - a[1]) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    nearest = std::min(nearest, std::hypot(x - (a[0] + ex * t), y - (a[1] + ey * t)));
  }
  return inside ? -nearest : nearest;
}

// A star of `tips` points about the cell's centre, the first one up.
std::vector<std::array<float, 2>> StarPoints(int tips, float outer, float inner, float cy) {
  std::vector<std::array<float, 2>> points;
  const float step = 3.14159265f / static_cast<float>(tips);
  for (int i = 0; i < 2 * tips; ++i) {
    // Starts at minus a quarter turn, which is up as y grows downwards. Five tips give ten points
    // 36 degrees apart, alternating between the outer and inner radius.
    const float angle = -1.5707963f + static_cast<float>(i) * step;
    const float r = (i % 2 == 0) ? outer : inner;
    points.push_back({32.0f + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return points;
}

// Both shapes: the larger of the two distances.
float Both(float a, float b) {
  // With a negated second distance this cuts that shape out of the first, as the gear's hole does.
  return std::max(a, b);
}
// The union of two shapes: the smaller distance wins.
float Either(float a, float b) {
  return std::min(a, b);
}

// A stroke of half width `half` from a to b.
float Segment(float x, float y, float ax, float ay, float bx, float by, float half) {
  const float ex = bx - ax;
  const float ey = by - ay;
  // Position of the nearest point along the stroke, 0 at a and 1 at b. The clamp gives round ends;
  // a and b must differ.
  const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
  return std::hypot(x - (ax + ex * t), y - (ay + ey * t)) - half;
}

// Lays one colour over another. White at alpha 0.5 over opaque black gives alpha 1 and grey 0.5.
Rgba Over(const Rgba& top, const Rgba& under) {
  const float a = top.a + under.a * (1.0f - top.a);
  // Two clear layers would otherwise divide by zero in mix.
  if (a <= 0.0f) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// A round glazed bun with seeds on top.
Rgba Bun(float x, float y) {
  // A wide low base joined to a round dome.
  const float body = Either(RoundedRect(x, y, 32, 42, 26, 12, 10), Circle(x, y, 32, 36, 22));
  Rgba c{0.80f, 0.48f, 0.18f, Coverage(body)};
  // The lighter disc sits up and to the left of the dome's centre, as a gloss.
  c = Over({0.93f, 0.66f, 0.30f, Coverage(Circle(x, y, 28, 30, 14))}, c);
  for (const auto& seed : {std::array<float, 2>{24, 24}, {36, 21}, {42, 30}, {30, 33}}) {
    c = Over({1.0f, 0.95f, 0.80f, Coverage(RoundedRect(x, y, seed[0], seed[1], 2.5f, 1.5f, 1.5f))},
             c);
  }
  return c;
}

// The height is a parameter because the burger places the patty lower than the patty's own icon
// does. The paler strip is 3 above the middle.
Rgba Patty(float x, float y, float cy) {
  Rgba c{0.42f, 0.22f, 0.12f, Coverage(RoundedRect(x, y, 32, cy, 27, 9, 9))};
  return Over({0.55f, 0.30f, 0.16f, Coverage(RoundedRect(x, y, 32, cy - 3, 22, 3, 3))}, c);
}

// A burger, `k` of the cell's size about its centre.
Rgba Burger(float x, float y, float cy, float k) {
  // Maps the sample back into the full-size drawing, so dividing by k shrinks the picture: at
  // 0.72, a sample 18 right of the centre reads the drawing at 25.
  const float px = 32.0f + (x - 32.0f) / k;
  const float py = cy + (y - cy) / k;
  // Distances found in the enlarged coordinates are multiplied by k, which brings them back to
  // cell units and keeps the edge one unit wide. The layers go from the bottom bun upwards, each
  // over the last.
  Rgba c{0.86f, 0.58f, 0.28f, Coverage(RoundedRect(px, py, 32, 50, 26, 6, 5) * k)};
  c = Over(Patty(px, py, 40), c);
  c = Over({0.35f, 0.75f, 0.30f,
            Coverage((std::abs(py - 32.0f - 2.0f * std::sin(px * 0.6f)) - 2.5f) * k)},
           c);
  // Keeps the part of the circle above y 28, giving a dome with a flat underside.
  const float top = Both(Circle(px, py, 32, 34, 26), py - 28.0f);
  c = Over({0.90f, 0.60f, 0.28f, Coverage(top * k)}, c);
  return Over({1.0f, 0.95f, 0.80f, Coverage((RoundedRect(px, py, 26, 18, 2.5f, 1.5f, 1.5f)) * k)},
              c);
}

// Colour of one picture at a point of its cell. Layers are stacked from back to front, so a later
// Over hides what lies beneath it. It must stay a pure function of its arguments, as the
// constructor averages several samples of it.
Rgba Paint(IconSet::Shape shape, float x, float y) {
  using Shape = IconSet::Shape;
  switch (shape) {
    case Shape::kSolid:
      return {1, 1, 1, 1};
    case Shape::kRounded:
      // The box runs from 0.5 to 63.5, so its soft edge has just faded out at 0 and 64.
      return {1, 1, 1, Coverage(RoundedBox(x, y, 31.5f, 12.0f))};
    case Shape::kDot: {
      const float d = std::hypot(x - 32.0f, y - 32.0f) / 31.0f;
      // Falls off with the square of the distance, so the middle stays full: halfway out the alpha
      // is still 0.75.
      return {1, 1, 1, std::clamp(1.0f - d * d, 0.0f, 1.0f)};
    }
    case Shape::kCoin: {
      Rgba c{0.80f, 0.52f, 0.05f, Coverage(Circle(x, y, 32, 32, 30))};
      c = Over({1.0f, 0.80f, 0.15f, Coverage(Circle(x, y, 32, 32, 25))}, c);
      // Taking the absolute distance turns a disc into a ring; radius 16 and half width 2.5 cover
      // 13.5 to 18.5.
      c = Over({0.93f, 0.62f, 0.08f, Coverage(std::abs(Circle(x, y, 32, 32, 16)) - 2.5f)}, c);
      return c;
    }
    case Shape::kBanknote: {
      // A green note, a little aslant, with a frame and a round seal in the middle.
      const float rx = 32.0f + (x - 32.0f) * 0.9659f + (y - 32.0f) * 0.2588f;
      // Turns the sample by 15 degrees instead of the note, so the shapes below can stay upright
      // in rx and ry.
      const float ry = 32.0f - (x - 32.0f) * 0.2588f + (y - 32.0f) * 0.9659f;
      Rgba c{0.16f, 0.48f, 0.22f, Coverage(RoundedRect(rx, ry, 32, 32, 29, 17, 4))};
      c = Over({0.52f, 0.82f, 0.45f, Coverage(RoundedRect(rx, ry, 32, 32, 25, 13, 3))}, c);
      c = Over({0.16f, 0.48f, 0.22f, Coverage(Circle(rx, ry, 32, 32, 9))}, c);
      c = Over({0.80f, 0.95f, 0.70f, Coverage(Circle(rx, ry, 32, 32, 5.5f))}, c);
      for (const float cx : {13.0f, 51.0f}) {
        c = Over({0.16f, 0.48f, 0.22f, Coverage(Circle(rx, ry, cx, 32, 3.5f))}, c);
      }
      return c;
    }
    case Shape::kStar: {
      // Built on the first call and kept, as this runs for each sample of the cell.
      static const std::vector<std::array<float, 2>> points = StarPoints(5, 29.0f, 12.5f, 33.0f);
      const float d = Polygon(x, y, points);
      // One distance serves twice: the fill is drawn 1.5 in and the dark shape 1.5 out, which
      // leaves a rim 3 wide.
      return Over({1.0f, 0.86f, 0.2f, Coverage(d + 1.5f)},
                  {0.85f, 0.55f, 0.05f, Coverage(d - 1.5f)});
    }
    case Shape::kHeart: {
      // Two discs make the lobes and the four-cornered outline fills the space between them down
      // to the point at y 56.
      const float d = std::min(
          {Circle(x, y, 21, 24, 13), Circle(x, y, 43, 24, 13),
           Polygon(x, y, {{9.5f, 29.0f}, {32.0f, 56.0f}, {54.5f, 29.0f}, {32.0f, 22.0f}})});
      return {0.93f, 0.22f, 0.30f, Coverage(d)};
    }
    case Shape::kGem: {
      const float d = Polygon(x, y, {{32, 4}, {58, 26}, {32, 60}, {6, 26}});
      Rgba c{0.15f, 0.65f, 0.95f, Coverage(d)};
      // The lighter facet is inset by 3 and stops hard at y 26, the height of the gem's widest
      // points.
      if (y < 26.0f) c = Over({0.55f, 0.88f, 1.0f, Coverage(d + 3.0f)}, c);
      return c;
    }
    case Shape::kLock: {
      const float box = Polygon(x, y, {{10, 28}, {10, 58}, {54, 58}, {54, 28}});
      // A ring cut off below y 30. The body starts at 28, so the two overlap and leave no gap.
      const float shackle = std::max(std::abs(Circle(x, y, 32, 26, 14)) - 4.0f, y - 30.0f);
      Rgba c{0.35f, 0.35f, 0.4f, Coverage(std::min(box, shackle))};
      c = Over({0.15f, 0.15f, 0.18f, Coverage(Circle(x, y, 32, 42, 5))}, c);
      return c;
    }
    case Shape::kArrow:
      // The shaft starts at 33, one above the foot of the head, so no seam shows between them.
      return {1, 1, 1,
              Coverage(std::min(Polygon(x, y, {{32, 4}, {60, 34}, {4, 34}}),
                                Polygon(x, y, {{22, 33}, {22, 60}, {42, 60}, {42, 33}})))};
    case Shape::kPlay: {
      Rgba c{0.25f, 0.72f, 0.30f, Coverage(RoundedBox(x, y, 30.0f, 10.0f))};
      return Over({1, 1, 1, Coverage(Polygon(x, y, {{24, 16}, {24, 48}, {48, 32}}))}, c);
    }
    case Shape::kGlow: {
      // Brightest in the middle, fading to nothing at the edge: a light, not a disc.
      const float d = std::clamp(std::hypot(x - 32.0f, y - 32.0f) / 31.0f, 0.0f, 1.0f);
      // Squaring makes the light drop quickly: halfway out the alpha is 0.25.
      return {1, 1, 1, (1.0f - d) * (1.0f - d)};
    }
    case Shape::kSparkle: {
      static const std::vector<std::array<float, 2>> points = StarPoints(4, 30.0f, 6.0f, 32.0f);
      const float d = Polygon(x, y, points);
      // A sharp four-pointed core over a faint halo that fades from 0.35 in the middle to nothing
      // 20 out.
      return Over(
          {1, 1, 1, Coverage(d + 1.0f)},
          {1, 1, 1, 0.35f * std::clamp(1.0f - Circle(x, y, 32, 32, 0) / 20.0f, 0.0f, 1.0f)});
    }
    case Shape::kBadge: {
      // A rosette: a scalloped rim round a disc with a ring.
      const float angle = std::atan2(y - 32.0f, x - 32.0f);
      // The cosine swings the radius between 24 and 30 twelve times round, which makes the
      // scallops.
      const float rim = std::hypot(x - 32.0f, y - 32.0f) - (27.0f + 3.0f * std::cos(12.0f * angle));
      Rgba c{1, 1, 1, Coverage(rim)};
      c = Over({0.78f, 0.78f, 0.78f, Coverage(std::abs(Circle(x, y, 32, 32, 21)) - 1.5f)}, c);
      return c;
    }
    case Shape::kGift: {
      const float box = RoundedRect(x, y, 32, 42, 22, 16, 3);
      const float lid = RoundedRect(x, y, 32, 24, 26, 6, 3);
      Rgba c{0.90f, 0.28f, 0.32f, Coverage(Either(box, lid))};
      // A band 8 wide clipped to the box and lid, so it cannot stick out past them.
      const float ribbon = Both(std::abs(x - 32.0f) - 4.0f, Either(box, lid));
      c = Over({1.0f, 0.85f, 0.25f, Coverage(ribbon)}, c);
      const float bow = Either(std::abs(Circle(x, y, 25, 13, 6)) - 2.5f,
                               std::abs(Circle(x, y, 39, 13, 6)) - 2.5f);
      return Over({1.0f, 0.85f, 0.25f, Coverage(bow)}, c);
    }
    case Shape::kSpeaker: {
      const float body = Polygon(x, y, {{8, 24}, {20, 24}, {34, 10}, {34, 54}, {20, 40}, {8, 40}});
      // Two rings about (34, 32), kept where x is above 40 and within 45 degrees of straight
      // right, leaving arcs that open from the cone.
      const float waves = Both(Either(std::abs(Circle(x, y, 34, 32, 11)) - 2.5f,
                                      std::abs(Circle(x, y, 34, 32, 21)) - 2.5f),
                               Both(40.0f - x, std::abs(y - 32.0f) - (x - 34.0f)));
      return {1, 1, 1, Coverage(Either(body, waves))};
    }
    case Shape::kNote: {
      const float heads = Either(Circle(x, y, 18, 48, 8), Circle(x, y, 44, 42, 8));
      // Each stem ends level with the centre of its note head, at 48 and 42, and starts level with
      // the beam's upper edge, at 14 and 8.
      const float stems =
          Either(RoundedRect(x, y, 24, 31, 2.5f, 17, 1), RoundedRect(x, y, 50, 25, 2.5f, 17, 1));
      const float beam = Polygon(x, y, {{22, 14}, {52, 8}, {52, 16}, {22, 22}});
      return {1, 1, 1, Coverage(Either(heads, Either(stems, beam)))};
    }
    case Shape::kVibrate: {
      // The negated inner box cuts the screen out, leaving the phone's frame.
      const float phone =
          Both(RoundedRect(x, y, 32, 32, 12, 22, 4), -RoundedRect(x, y, 32, 30, 8, 15, 1));
      // Zigzags either side: the phone is shaking.
      auto zigzag = [&](float cx) {
        // The centre line sways by 3 to each side as y changes; the strip is 4 wide and 28 high.
        const float wave = cx + 3.0f * std::sin((y - 32.0f) * 0.5f);
        return Both(std::abs(x - wave) - 2.0f, std::abs(y - 32.0f) - 14.0f);
      };
      return {1, 1, 1, Coverage(Either(phone, Either(zigzag(10), zigzag(54))))};
    }
    case Shape::kGear: {
      const float angle = std::atan2(y - 32.0f, x - 32.0f);
      // Multiplying by 3 before the clamp flattens the cosine into eight teeth with steep sides,
      // from 0 in a gap to 1 on a tooth. The radius below thus runs from 21 to 28.
      const float teeth = std::clamp(std::cos(8.0f * angle) * 3.0f, -1.0f, 1.0f) * 0.5f + 0.5f;
      const float wheel = std::hypot(x - 32.0f, y - 32.0f) - (21.0f + 7.0f * teeth);
      return {1, 1, 1, Coverage(Both(wheel, -Circle(x, y, 32, 32, 9)))};
    }
    case Shape::kCross:
      return {1, 1, 1,
              Coverage(Either(Segment(x, y, 14, 14, 50, 50, 5), Segment(x, y, 50, 14, 14, 50, 5)))};
    case Shape::kNoSeat: {
      // A chair, struck through in red.
      const float back = RoundedRect(x, y, 22, 22, 4, 14, 2);
      const float seat = RoundedRect(x, y, 32, 36, 14, 4, 2);
      const float legs =
          Either(RoundedRect(x, y, 20, 47, 2.5f, 8, 1), RoundedRect(x, y, 44, 47, 2.5f, 8, 1));
      Rgba c{0.45f, 0.30f, 0.18f, Coverage(Either(back, Either(seat, legs)))};
      const float ring = std::abs(Circle(x, y, 32, 32, 26)) - 3.5f;
      // The stroke is clipped to radius 27, inside the ring's outer edge at 29.5, so its ends
      // vanish into the ring.
      const float bar = Both(Segment(x, y, 14, 14, 50, 50, 3.5f), Circle(x, y, 32, 32, 27));
      return Over({0.88f, 0.2f, 0.18f, Coverage(Either(ring, bar))}, c);
    }
    case Shape::kCheckout: {
      // A till with a coin going in.
      const float body = RoundedRect(x, y, 32, 46, 24, 12, 3);
      const float screen = RoundedRect(x, y, 38, 28, 12, 6, 2);
      Rgba c{0.30f, 0.34f, 0.40f, Coverage(Either(body, screen))};
      c = Over({0.45f, 0.85f, 0.55f, Coverage(RoundedRect(x, y, 38, 28, 9, 3.5f, 1))}, c);
      c = Over({0.80f, 0.52f, 0.05f, Coverage(Circle(x, y, 16, 18, 10))}, c);
      c = Over({1.0f, 0.80f, 0.15f, Coverage(Circle(x, y, 16, 18, 7))}, c);
      return Over({0.95f, 0.95f, 0.95f, Coverage(RoundedRect(x, y, 32, 50, 16, 2, 1))}, c);
    }
    case Shape::kExit: {
      // A door with an arrow leading out of it.
      const float frame =
          Both(RoundedRect(x, y, 24, 34, 15, 24, 2), -RoundedRect(x, y, 24, 36, 10, 20, 1));
      Rgba c{0.45f, 0.30f, 0.18f, Coverage(frame)};
      const float shaft = Segment(x, y, 26, 34, 46, 34, 3.5f);
      // The head starts at 44, before the shaft ends, so the two join.
      const float head = Polygon(x, y, {{44, 22}, {60, 34}, {44, 46}});
      return Over({0.25f, 0.70f, 0.30f, Coverage(Either(shaft, head))}, c);
    }
    case Shape::kBubble: {
      // A speech bubble with its tail pointing down at the speaker.
      const float body = RoundedRect(x, y, 32, 27, 29, 23, 12);
      // The tail begins at 46 while the body reaches down to 50, so they merge into one outline.
      const float tail = Polygon(x, y, {{24, 46}, {40, 46}, {32, 62}});
      return {1, 1, 1, Coverage(Either(body, tail))};
    }
    case Shape::kBun:
      return Bun(x, y);
    case Shape::kDough: {
      const float ball = Either(Circle(x, y, 32, 36, 22), Circle(x, y, 32, 22, 14));
      Rgba c{0.93f, 0.86f, 0.70f, Coverage(ball)};
      return Over({1.0f, 0.96f, 0.86f, Coverage(Circle(x, y, 26, 22, 6))}, c);
    }
    case Shape::kPatty:
      return Patty(x, y, 32);
    case Shape::kBurger:
      return Burger(x, y, 32, 1.0f);
    case Shape::kHotdog: {
      const float bread = RoundedRect(x, y, 32, 36, 28, 11, 11);
      Rgba c{0.86f, 0.58f, 0.28f, Coverage(bread)};
      c = Over({0.70f, 0.22f, 0.15f, Coverage(RoundedRect(x, y, 32, 30, 30, 6, 6))}, c);
      const float mustard =
          Both(std::abs(y - 29.0f - 3.0f * std::sin(x * 0.5f)) - 1.5f, std::abs(x - 32.0f) - 22.0f);
      return Over({1.0f, 0.85f, 0.15f, Coverage(mustard)}, c);
    }
    // Adding 8 to x and taking 6 from y moves the burger 8 left and 6 down. The cup is painted
    // afterwards and covers the part of it that reaches underneath.
    case Shape::kCombo: {
      // A burger beside a drink.
      Rgba c = Burger(x + 8.0f, y - 6.0f, 32, 0.72f);
      const float cup = Polygon(x, y, {{40, 20}, {60, 20}, {57, 58}, {43, 58}});
      c = Over({0.90f, 0.25f, 0.25f, Coverage(cup)}, c);
      c = Over({0.95f, 0.95f, 0.95f, Coverage(RoundedRect(x, y, 50, 18, 11, 3, 1))}, c);
      return Over({0.95f, 0.95f, 0.95f, Coverage(Segment(x, y, 52, 16, 56, 4, 1.5f))}, c);
    }
    case Shape::kRing: {
      // A shaded disc inside a light rim: the joystick's base reads on any floor.
      Rgba c{0.12f, 0.09f, 0.07f, 0.45f * Coverage(Circle(x, y, 32, 32, 30))};
      // The rim lies between 26.5 and 30.5 and covers the soft edge of the half-clear disc.
      return Over({1, 1, 1, 0.9f * Coverage(std::abs(Circle(x, y, 32, 32, 28.5f)) - 2.0f)}, c);
    }
    case Shape::kKnob: {
      // A raised button: a dark edge, a light face and a highlight up on the left.
      Rgba c{0.20f, 0.15f, 0.12f, Coverage(Circle(x, y, 32, 32, 30))};
      c = Over({1.0f, 1.0f, 1.0f, Coverage(Circle(x, y, 32, 33, 26))}, c);
      // Greys the part of the face outside a smaller disc set up and to the left; the white that
      // remains there reads as the highlight.
      return Over({0.86f, 0.86f, 0.88f,
                   Coverage(Both(Circle(x, y, 32, 33, 26), -Circle(x, y, 28, 28, 22)))},
                  c);
    }
    // The number of shapes, not a picture; it falls through to a clear colour.
    case Shape::kCount:
      break;
  }
  return {0, 0, 0, 0};
}

// Matches a word anywhere inside the name, so short words also match within longer ones.
bool Has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return name.find(w) != std::string::npos; });
}

std::string Lower(std::string_view text) {
  std::string name(text);
  // The character goes in as unsigned, as tolower is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// The picture a lower-case name names by its words, if any.
std::optional<IconSet::Shape> Named(const std::string& name) {
  using Shape = IconSet::Shape;
  // The first match wins, so the order of these lines is part of the result: "play_button" becomes
  // the play picture because that test comes before the one for "button". A new word belongs above
  // any broader one it may appear with.
  if (Has(name, {"cash", "banknote"})) return Shape::kBanknote;
  if (Has(name, {"coin", "money", "dollar", "gold", "soft"})) return Shape::kCoin;
  if (Has(name, {"badge", "medal", "rosette"})) return Shape::kBadge;
  if (Has(name, {"spark", "particle", "confetti", "twinkle"})) return Shape::kSparkle;
  if (Has(name, {"star", "xp", "exp"})) return Shape::kStar;
  if (Has(name, {"heart", "like", "life"})) return Shape::kHeart;
  if (Has(name, {"gem", "diamond", "crystal", "hard"})) return Shape::kGem;
  if (Has(name, {"lock"})) return Shape::kLock;
  if (Has(name, {"arrow", "pointer"})) return Shape::kArrow;
  if (Has(name, {"gift", "present", "chest"})) return Shape::kGift;
  if (Has(name, {"music", "note", "melody"})) return Shape::kNote;
  if (Has(name, {"sound", "speaker", "volume", "sfx"})) return Shape::kSpeaker;
  if (Has(name, {"vibr", "haptic", "taptic"})) return Shape::kVibrate;
  if (Has(name, {"gear", "setting", "cog", "option"})) return Shape::kGear;
  if (Has(name, {"close", "cross", "cancel"})) return Shape::kCross;
  if (Has(name, {"noseat", "no_seat", "full"})) return Shape::kNoSeat;
  if (Has(name, {"checkout", "till", "register"})) return Shape::kCheckout;
  if (Has(name, {"exit", "leav", "door"})) return Shape::kExit;
  if (Has(name, {"bubble", "speech"})) return Shape::kBubble;
  if (Has(name, {"combo"})) return Shape::kCombo;
  if (Has(name, {"burger"})) return Shape::kBurger;
  if (Has(name, {"hotdog", "hot_dog", "sausage"})) return Shape::kHotdog;
  if (Has(name, {"patty", "meat"})) return Shape::kPatty;
  if (Has(name, {"dough"})) return Shape::kDough;
  if (Has(name, {"bun", "bread"})) return Shape::kBun;
  if (Has(name, {"glow", "effect", "shine", "halo", "flare"})) return Shape::kGlow;
  if (Has(name, {"play", "video", "ads", "advert", "reward"})) return Shape::kPlay;
  if (Has(name, {"ring", "base"})) return Shape::kRing;
  if (Has(name, {"knob", "thumb"})) return Shape::kKnob;
  if (Has(name, {"circle", "round", "dot", "stick", "joy"})) return Shape::kDot;
  if (Has(name, {"bar", "fill", "white", "solid", "pixel"})) return Shape::kSolid;
  // Words for plain surfaces come last, so a name such as "coin_frame" still gives a coin.
  if (Has(name, {"bg", "back", "panel", "frame", "button", "btn", "window", "card", "plate",
                 "collect", "front"})) {
    return Shape::kRounded;
  }
  return std::nullopt;
}

}  // namespace

// Paints each shape into its own cell, side by side in one row, as RGBA bytes with straight alpha.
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
            // Weights each colour by its alpha, so clear samples do not darken an edge. One opaque
            // white sample and three clear ones stay white, with alpha 0.25, stored as 64.
            sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
          }
        }
        const float a = sum.a / 4.0f;
        // Whole rows first, then the cells to the left, then the column, at four bytes a pixel.
        const std::size_t at = static_cast<std::size_t>((y * w + s * kCell + x) * 4);
        auto byte = [](float v) {
          return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        // Wholly clear pixels are stored white, so a filtered lookup at a shape's edge does not
        // pull in black.
        pixels_[at + 0] = byte(sum.a > 0.0f ? sum.r / sum.a : 1.0f);
        pixels_[at + 1] = byte(sum.a > 0.0f ? sum.g / sum.a : 1.0f);
        pixels_[at + 2] = byte(sum.a > 0.0f ? sum.b / sum.a : 1.0f);
        pixels_[at + 3] = byte(a);
      }
    }
  }
}

// Ignores case. A name without a known word gets the rounded panel in a tint worked out from its
// hash, so equal names share a tint within one run.
IconSet::Icon IconSet::Find(std::string_view spriteName) {
  if (spriteName.empty()) return {};
  const std::string name = Lower(spriteName);
  if (const std::optional<Shape> shape = Named(name)) return {*shape};
  // A colour of its own, light enough that dark text stays readable on it.
  const std::size_t h = std::hash<std::string>{}(name);
  // Hue as a position on six sextants, from 0 to just under 6. A remainder of 90 gives 1.5.
  const float hue = static_cast<float>(h % 360) / 60.0f;
  // The channel that rises or falls within a sextant. For hue 1.5 it is 0.5, sextant 1 gives (0.5,
  // 1, 0), and the lightened tint is (0.775, 1, 0.55).
  const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
  const std::array<std::array<float, 3>, 6> sextants{
      {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}}};
  const auto& rgb = sextants[static_cast<std::size_t>(hue) % 6];
  return {Shape::kRounded,
          Color(0.55f + 0.45f * rgb[0], 0.55f + 0.45f * rgb[1], 0.55f + 0.45f * rgb[2], 1.0f)};
}

// Goes by the object's name when the image has none, and falls back to the plain solid cell
// instead of a tinted panel.
IconSet::Icon IconSet::ForUnnamedImage(std::string_view objectName) {
  return {Named(Lower(objectName)).value_or(Shape::kSolid)};
}

// Tells whether Find would recognise the name by a word; an empty name gives false.
bool IconSet::NamesAPicture(std::string_view name) {
  return Named(Lower(name)).has_value();
}

void IconSet::CellUv(Shape shape, float& u0, float& v0, float& u1, float& v1) {
  const float count = static_cast<float>(Shape::kCount);
  const float s = static_cast<float>(shape);
  // Half a pixel in, so that neighbouring cells never bleed in.
  const float inset = 0.5f / static_cast<float>(kCell);
  // The inset is a fraction of one cell, so it is applied before dividing by the count. Shape 2
  // spans (2 + inset) / count to (3 - inset) / count.
  u0 = (s + inset) / count;
  u1 = (s + 1.0f - inset) / count;
  // There is a single row of cells, so the vertical range is the same for each shape.
  v0 = inset;
  v1 = 1.0f - inset;
}

}  // namespace render
