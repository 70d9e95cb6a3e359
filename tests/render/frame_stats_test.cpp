/*
 * Feeds known frame times to FrameStats and checks its percentiles, its median and its summary
 * text, also when there are no frames.
 */
#include "render/frame_stats.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(FrameStatsTest, PercentilesAreTheNearestRankOfTheSortedTimes) {
  FrameStats stats;
  // 1..100 ms given out of order.
  for (int i = 100; i >= 1; i -= 2) stats.Add(i);
  for (int i = 1; i <= 99; i += 2) stats.Add(i);
  ASSERT_EQ(stats.Count(), 100u);
  // Rank 50 of 100 is taken as it stands, not averaged with rank 51 to 50.5.
  EXPECT_DOUBLE_EQ(stats.Median(), 50.0);
  EXPECT_DOUBLE_EQ(stats.Percentile(99.0), 99.0);
  EXPECT_DOUBLE_EQ(stats.Percentile(100.0), 100.0);
  EXPECT_DOUBLE_EQ(stats.Percentile(0.0), 1.0);
}

TEST(FrameStatsTest, OneSlowFrameShowsInTheTailNotInTheMedian) {
  FrameStats stats;
  for (int i = 0; i < 199; ++i) stats.Add(16.0);
  stats.Add(250.0);
  EXPECT_DOUBLE_EQ(stats.Median(), 16.0);
  EXPECT_DOUBLE_EQ(stats.Percentile(99.0), 16.0);
  // Of 200 frames, 99% is rank 198, still 16 ms; 99.9% is 199.8, rounded up to rank 200, the slow
  // one.
  EXPECT_DOUBLE_EQ(stats.Percentile(99.9), 250.0);
}

TEST(FrameStatsTest, NoFramesGiveZeroAndTheSummaryNamesTheFigures) {
  FrameStats stats;
  EXPECT_DOUBLE_EQ(stats.Median(), 0.0);
  stats.Add(10.0);
  stats.Add(30.0);
  // Two samples give rank 1 as the median, so 10 and not 20.
  EXPECT_EQ(stats.Summary(), "frames 2, median 10.00 ms, p99 30.00 ms");
}

}  // namespace
}  // namespace render
