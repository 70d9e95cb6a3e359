#include "render/ui_geometry.h"

#include <gtest/gtest.h>

#include "render/icon_set.h"

namespace render {
namespace {

using engine::Image;
using engine::Rect;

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

INSTANTIATE_TEST_SUITE_P(
    Cases, FilledRectTest,
    ::testing::Values(
        FillCase{"LeftQuarter", Image::FillMethod::kHorizontal, 0, 0.25f, {10, 20, 25, 40}},
        FillCase{"RightQuarter", Image::FillMethod::kHorizontal, 1, 0.25f, {85, 20, 25, 40}},
        FillCase{"BottomHalf", Image::FillMethod::kVertical, 0, 0.5f, {10, 20, 100, 20}},
        FillCase{"TopHalf", Image::FillMethod::kVertical, 1, 0.5f, {10, 40, 100, 20}},
        FillCase{"Overfull", Image::FillMethod::kHorizontal, 0, 3.0f, {10, 20, 100, 40}}),
    [](const auto& tp) { return std::string(tp.param.name); });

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
  for (const UiVertex& v : batches[0].vertices) {
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  EXPECT_FLOAT_EQ(maxX, 100.0f);
  float u0, v0, u1, v1;
  IconSet::CellUv(IconSet::Shape::kSolid, u0, v0, u1, v1);
  EXPECT_NEAR(maxU, u0 + (u1 - u0) * 0.5f, 1e-6f);
}

TEST(UiGeometryTest, ARadialTimerCoversTheFilledShareOfItsDisc) {
  UiDraw timer = ImageDraw(Rect{0, 0, 100, 100}, "circle");
  timer.imageType = Image::Type::kFilled;
  timer.fillMethod = Image::FillMethod::kRadial360;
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
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].vertices.size(), 12u);
  EXPECT_FALSE(batches[0].clip.has_value());
  EXPECT_EQ(batches[1].clip, (Rect{0, 0, 2, 2}));
  EXPECT_EQ(batches[0].vertices[0].color, engine::Vec4(1, 0.5f, 0.25f, 1));
}

TEST(IconSetTest, NamesFindTheirPictureByTheWordsInThem) {
  using Shape = IconSet::Shape;
  EXPECT_EQ(IconSet::Find("icon_coin").shape, Shape::kCoin);
  EXPECT_EQ(IconSet::Find("MoneyBig").shape, Shape::kCoin);
  EXPECT_EQ(IconSet::Find("star").shape, Shape::kStar);
  EXPECT_EQ(IconSet::Find("lock_small").shape, Shape::kLock);
  EXPECT_EQ(IconSet::Find("").shape, Shape::kSolid);
  EXPECT_EQ(IconSet::Find("button_green").shape, Shape::kRounded);
  // Unknown pictures get flat colours of their own that differ from each other.
  const IconSet::Icon a = IconSet::Find("donut");
  const IconSet::Icon b = IconSet::Find("burger");
  EXPECT_NE(a.tint, b.tint);
  EXPECT_EQ(IconSet::Find("donut").tint, a.tint);
}

}  // namespace
}  // namespace render
