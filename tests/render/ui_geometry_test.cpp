/*
 * Covers how interface draws become textured triangles and how names choose a picture. UiGeometry
 * turns a list of UiDraw into batches of vertices, six to a quad, whose uvs point into the cells
 * that IconSet paints. The geometry tests pass no font, so images alone produce vertices. IconSet
 * is tested both for its name lookup and for the pixels it paints.
 */
#include "render/ui_geometry.h"

#include <gtest/gtest.h>

#include "render/icon_set.h"

namespace render {
namespace {

using engine::Image;
using engine::Rect;

// `origin` picks the side the fill grows from: 0 is left or bottom, 1 is right or top.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  Rect expected;
};

class FilledRectTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledRectTest, ShowsTheFilledPartFromItsOrigin) {
  const FillCase& c = GetParam();
  EXPECT_EQ(UiGeometry::FilledRect(Rect{10, 20, 100, 40}, c.method, c.origin, c.amount),
            c.expected);
}

// The rect spans x 10 to 110 and y 20 to 60, with y upwards. A quarter from the right keeps 25 px
// and starts at 110 - 25 = 85; the top half starts at 20 + 20 = 40. An amount of 3 counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledRectTest,
    ::testing::Values(
        FillCase{"LeftQuarter", Image::FillMethod::kHorizontal, 0, 0.25f, {10, 20, 25, 40}},
        FillCase{"RightQuarter", Image::FillMethod::kHorizontal, 1, 0.25f, {85, 20, 25, 40}},
        FillCase{"BottomHalf", Image::FillMethod::kVertical, 0, 0.5f, {10, 20, 100, 20}},
        FillCase{"TopHalf", Image::FillMethod::kVertical, 1, 0.5f, {10, 40, 100, 20}},
        FillCase{"Overfull", Image::FillMethod::kHorizontal, 0, 3.0f, {10, 20, 100, 40}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The colour channels differ, so a swap of red, green and blue would show in the vertex colours.
UiDraw ImageDraw(Rect rect, std::string sprite = {}) {
  UiDraw d;
  d.kind = UiDraw::Kind::kImage;
  d.rect = rect;
  d.color = engine::Color(1, 0.5f, 0.25f, 1);
  d.sprite = std::move(sprite);
  return d;
}

TEST(UiGeometryTest, AHalfFilledBarCutsItsPictureInsteadOfSqueezingIt) {
  UiDraw bar = ImageDraw(Rect{0, 0, 200, 10});
  bar.imageType = Image::Type::kFilled;
  bar.fillMethod = Image::FillMethod::kHorizontal;
  bar.fillAmount = 0.5f;
  const auto batches = UiGeometry(nullptr).Build({bar});
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].vertices.size(), 6u);
  float maxX = 0.0f;
  float maxU = 0.0f;
  // Taking the largest x and u finds the cut edge without relying on the order of the vertices.
  for (const UiVertex& v : batches[0].vertices) {
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  EXPECT_FLOAT_EQ(maxX, 100.0f);
  float u0, v0, u1, v1;
  IconSet::CellUv(IconSet::Shape::kSolid, u0, v0, u1, v1);
  // The picture must stop halfway through its cell, just as the quad stops at 100 of 200. A
  // squeezed picture would still reach u1.
  EXPECT_NEAR(maxU, u0 + (u1 - u0) * 0.5f, 1e-6f);
}

TEST(UiGeometryTest, ARadialTimerCoversTheFilledShareOfItsDisc) {
  UiDraw timer = ImageDraw(Rect{0, 0, 100, 100}, "circle");
  timer.imageType = Image::Type::kFilled;
  timer.fillMethod = Image::FillMethod::kRadial360;
  // Sums the triangles' areas as half the cross product of two edges. The absolute value makes
  // winding irrelevant, but triangles that overlapped would be counted twice.
  auto area = [&](float amount) {
    timer.fillAmount = amount;
    const auto batches = UiGeometry(nullptr).Build({timer});
    float total = 0.0f;
    const auto& v = batches.at(0).vertices;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      const engine::Vec2 a = v[i + 1].position - v[i].position;
      const engine::Vec2 b = v[i + 2].position - v[i].position;
      total += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return total;
  };
  const float disc = 3.14159265f * 50.0f * 50.0f;
  // The round edge is made of straight pieces, so the area can only come close to the disc's
  // share; one percent of the disc is allowed.
  EXPECT_NEAR(area(0.25f) / disc, 0.25f, 0.01f);
  EXPECT_NEAR(area(0.75f) / disc, 0.75f, 0.01f);
}

TEST(UiGeometryTest, BatchesFollowTheDrawOrderAndSplitAtTexturesAndClips) {
  UiDraw label;
  label.kind = UiDraw::Kind::kText;
  label.text = "x";
  UiDraw clipped = ImageDraw(Rect{0, 0, 5, 5});
  clipped.clip = Rect{0, 0, 2, 2};
  // Without a font a label adds nothing, so the two plain images around it merge.
  const auto batches = UiGeometry(nullptr).Build(
      {ImageDraw(Rect{0, 0, 1, 1}), label, ImageDraw(Rect{0, 0, 2, 2}), clipped});
  // The merged pair gives 2 * 6 = 12 vertices, and the clipped image needs a batch of its own
  // because a clip applies to a whole batch.
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].vertices.size(), 12u);
  EXPECT_FALSE(batches[0].clip.has_value());
  EXPECT_EQ(batches[1].clip, (Rect{0, 0, 2, 2}));
  EXPECT_EQ(batches[0].vertices[0].color, engine::Vec4(1, 0.5f, 0.25f, 1));
}

TEST(IconSetTest, NamesFindTheirPictureByTheWordsInThem) {
  using Shape = IconSet::Shape;
  // A word counts anywhere in the name and in either case, as "MoneyBig" below shows.
  EXPECT_EQ(IconSet::Find("icon_coin").shape, Shape::kCoin);
  EXPECT_EQ(IconSet::Find("MoneyBig").shape, Shape::kCoin);
  EXPECT_EQ(IconSet::Find("cash").shape, Shape::kBanknote);
  EXPECT_EQ(IconSet::Find("star").shape, Shape::kStar);
  EXPECT_EQ(IconSet::Find("lock_small").shape, Shape::kLock);
  EXPECT_EQ(IconSet::Find("").shape, Shape::kSolid);
  EXPECT_EQ(IconSet::Find("button_green").shape, Shape::kRounded);
  // Unknown pictures get flat colours of their own that differ from each other.
  const IconSet::Icon a = IconSet::Find("donut");
  const IconSet::Icon b = IconSet::Find("burger");
  EXPECT_NE(a.tint, b.tint);
  // The tint depends on the name alone, so asking again gives the same colour.
  EXPECT_EQ(IconSet::Find("donut").tint, a.tint);
}

TEST(IconSetTest, ImagesWithoutASpriteAreDrawnAsWhatTheirObjectIsCalled) {
  using Shape = IconSet::Shape;
  EXPECT_EQ(IconSet::ForUnnamedImage("Star").shape, Shape::kStar);
  EXPECT_EQ(IconSet::ForUnnamedImage("NextStar").shape, Shape::kStar);
  EXPECT_EQ(IconSet::ForUnnamedImage("Badge").shape, Shape::kBadge);
  EXPECT_EQ(IconSet::ForUnnamedImage("TextEffect").shape, Shape::kGlow);
  EXPECT_EQ(IconSet::ForUnnamedImage("Panel").shape, Shape::kRounded);
  EXPECT_EQ(IconSet::ForUnnamedImage("Collect").shape, Shape::kRounded);  // a button
  // A full-screen shade or a bar names no picture: it stays a plain rectangle in its colour,
  // never one of the invented tints.
  EXPECT_EQ(IconSet::ForUnnamedImage("Blur").shape, Shape::kSolid);
  EXPECT_EQ(IconSet::ForUnnamedImage("Blur").tint, engine::kColorWhite);
  EXPECT_EQ(IconSet::ForUnnamedImage("Fill").shape, Shape::kSolid);
}

// Each picture is the shape it names: its cell's corners are empty, its edge is soft and it
// covers a share of the cell that a square never would.
TEST(IconSetTest, EveryPictureIsAShapeWithSoftEdgesNotASquare) {
  const IconSet icons;
  const auto alpha = [&](IconSet::Shape shape, int x, int y) {
    // The cells lie side by side in one row in the order of the enum, four bytes to a pixel with
    // alpha last.
    const int at = (y * icons.Width() + static_cast<int>(shape) * IconSet::kCell + x) * 4 + 3;
    return icons.Pixels()[static_cast<std::size_t>(at)];
  };
  // Walks the enum by number, so shapes listed before kDot are not tested, and a new shape is
  // covered only if it stands between kDot and kCount.
  for (int s = static_cast<int>(IconSet::Shape::kDot); s < static_cast<int>(IconSet::Shape::kCount);
       ++s) {
    const auto shape = static_cast<IconSet::Shape>(s);
    SCOPED_TRACE(s);
    int covered = 0;
    int partial = 0;
    for (int y = 0; y < IconSet::kCell; ++y) {
      for (int x = 0; x < IconSet::kCell; ++x) {
        const int a = alpha(shape, x, y);
        // A pixel counts as covered from about a quarter opaque, so faint edges do not swell the
        // share.
        covered += a > 63 ? 1 : 0;
        partial += (a > 0 && a < 255) ? 1 : 0;
      }
    }
    EXPECT_EQ(alpha(shape, 0, 0), 0);
    EXPECT_EQ(alpha(shape, IconSet::kCell - 1, IconSet::kCell - 1), 0);
    const float share = static_cast<float>(covered) / (IconSet::kCell * IconSet::kCell);
    EXPECT_GT(share, 0.08f);
    EXPECT_LT(share, 0.9f);
    EXPECT_GT(partial, IconSet::kCell);  // anti-aliased edges, not hard steps
  }
}

TEST(UiGeometryTest, PanelsKeepTheirCornersWhateverTheirSize) {
  float u0, v0, u1, v1;
  IconSet::CellUv(IconSet::Shape::kRounded, u0, v0, u1, v1);
  for (const Rect& r : {Rect{0, 0, 400, 1000}, Rect{10, 10, 60, 40}}) {
    const auto batches = UiGeometry(nullptr).Build({ImageDraw(r, "panel")});
    ASSERT_EQ(batches.size(), 1u);
    // A panel is cut three by three into nine quads, so that its corners can keep their size while
    // the rest stretches.
    ASSERT_EQ(batches[0].vertices.size(), 9u * 6u);
    // The lower-left corner quad: the same few pixels of screen and of the cell for both.
    float cornerWidth = 0.0f;
    float cornerU = 0.0f;
    // Relies on the lower-left corner being the first quad built; another order would measure a
    // different piece.
    for (std::size_t i = 0; i < 6; ++i) {
      cornerWidth = std::max(cornerWidth, batches[0].vertices[i].position.x - r.x);
      cornerU = std::max(cornerU, batches[0].vertices[i].uv.x - u0);
    }
    EXPECT_FLOAT_EQ(cornerWidth, 14.0f);
    // The factor (u1 - u0) comes first to keep the whole expression in floats; dividing the two
    // cell constants by each other first could round to 0 if both are integers.
    EXPECT_NEAR(cornerU, (u1 - u0) * IconSet::kRoundedCorner / IconSet::kCell, 1e-6f);
  }
}

}  // namespace
}  // namespace render
