/*
 * Tests ChangedSpan, which compares a frame's vertices with those of the frame before and returns
 * the one stretch that has to be uploaded again. Each case edits a copy of a ten-vertex frame and
 * states the span expected.
 */
#include "render/ui_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace render {
namespace {

// Positions grow with the index, so no two vertices are equal and a comparison against the wrong
// one would show.
std::vector<UiVertex> Frame(std::size_t count) {
  std::vector<UiVertex> vertices(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto f = static_cast<float>(i);
    vertices[i] = UiVertex{{f, f + 1.0f}, {0.5f, 0.25f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  }
  return vertices;
}

// `from` is the first vertex in the span and `to` is one past the last, so equal values mean an
// empty span.
struct SpanCase {
  const char* name;
  std::function<void(std::vector<UiVertex>&)> change;
  std::size_t from;
  std::size_t to;
};

class ChangedSpanTest : public ::testing::TestWithParam<SpanCase> {};

// What goes up again is exactly the stretch from the first to the last vertex that changed.
TEST_P(ChangedSpanTest, CoversEveryChangedVertexAndNoMore) {
  const std::vector<UiVertex> before = Frame(10);
  std::vector<UiVertex> now = before;
  GetParam().change(now);
  const VertexSpan span = ChangedSpan(now, before);
  EXPECT_EQ(span.from, GetParam().from);
  EXPECT_EQ(span.to, GetParam().to);
}

// Changes at 2 and 7 give 2 to 8, with the untouched vertices between them included. When the
// count differs the span is the whole new frame, 0 to 11 or 0 to 9, although the shared vertices
// are the same.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedSpanTest,
    ::testing::Values(SpanCase{"Nothing", [](auto&) {}, 10, 10},
                      SpanCase{"OnePosition", [](auto& v) { v[3].position.x += 0.5f; }, 3, 4},
                      SpanCase{"Colours",
                               [](auto& v) {
                                 v[2].color.a = 0.5f;
                                 v[7].color.r = 0.0f;
                               },
                               2, 8},
                      SpanCase{"FirstAndLast",
                               [](auto& v) {
                                 v[0].uv.x = 0.0f;
                                 v[9].uv.y = 0.0f;
                               },
                               0, 10},
                      SpanCase{"OneMore", [](auto& v) { v.push_back(v.back()); }, 0, 11},
                      SpanCase{"OneFewer", [](auto& v) { v.pop_back(); }, 0, 9}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace render
