/*
 * Checks how quiet spans of a run are turned into stalls, and how a stall is written as JSON. Play
 * feeds a StallWatch one frame per second from a list of progress times, and the table compares
 * the stalls found with hand-worked ones. The customer snapshots carry the second they were taken,
 * which shows that a stall keeps the view from its start and not from its end.
 */
#include "app/sim_stalls.h"

#include <gtest/gtest.h>

#include <vector>

namespace bistro::app {
namespace {

using Customers = StallWatch::Customers;

// A run of whole seconds from 0 to `end`, with progress in the seconds listed; the
// customers seen at a second are {"at <second>": 1}, so a stall shows when it was looked.
std::vector<Stall> Play(const std::vector<int>& progressAt, int end) {
  StallWatch watch;
  watch.Begin(0.0, {{"at 0", 1}});
  // Index of the next progress time to reach. The list has to be in ascending order without
  // repeats, since a time already passed would block the ones after it.
  std::size_t next = 0;
  for (int second = 1; second <= end; ++second) {
    const bool progressed = next < progressAt.size() && progressAt[next] == second;
    if (progressed) ++next;
    watch.Frame(second, progressed, [second] {
      return Customers{{"at " + std::to_string(second), 1}};
    });
  }
  return watch.Stalls(end);
}

struct Expected {
  double start;
  std::optional<double> end;
  const char* lookedAt;
};

struct StallCase {
  const char* name;
  std::vector<int> progressAt;
  int end;
  std::vector<Expected> stalls;
};

// The limit is 300 seconds, inclusive. Progress at 100 and 399 leaves spans of 100, 299 and 201
// seconds up to 600, so no stall; moving 399 to 400 makes one. A span still quiet at the end
// counts too, with no end time: 420 to 900 is 480 seconds.
TEST(StallWatchTest, QuietSpansOfFiveMinutesOrMoreAreStallsWithTheCustomersAtTheirStart) {
  const StallCase cases[] = {
      {"progress every minute", {60, 120, 180, 240, 300, 360}, 400, {}},
      {"a quiet span just short of five minutes", {100, 399}, 600, {}},
      {"exactly five minutes", {100, 400}, 500, {{100, 400, "at 100"}}},
      {"from the start of the run", {400}, 500, {{0, 400, "at 0"}}},
      {"open at the end", {100}, 450, {{100, std::nullopt, "at 100"}}},
      {"two, one closed and one open",
       {10, 400, 420},
       900,
       {{10, 400, "at 10"}, {420, std::nullopt, "at 420"}}},
      {"no progress at all", {}, 1200, {{0, std::nullopt, "at 0"}}},
  };
  for (const StallCase& c : cases) {
    const std::vector<Stall> found = Play(c.progressAt, c.end);
    ASSERT_EQ(found.size(), c.stalls.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].start, c.stalls[i].start) << c.name << " stall " << i;
      EXPECT_EQ(found[i].end, c.stalls[i].end) << c.name << " stall " << i;
      EXPECT_EQ(found[i].customers, (Customers{{c.stalls[i].lookedAt, 1}}))
          << c.name << " stall " << i;
    }
  }
}

TEST(StallWatchTest, AStallNamesItsEndOrSaysItIsOpen) {
  const Stall closed{10.0, 400.0, {{"SCustomerCaffeCheckout", 3}}};
  const nlohmann::json closedJson = closed.ToJson();
  EXPECT_EQ(closedJson.at("start"), 10.0);
  EXPECT_EQ(closedJson.at("end"), 400.0);
  EXPECT_EQ(closedJson.at("open"), false);
  EXPECT_EQ(closedJson.at("customers").at("SCustomerCaffeCheckout"), 3);
  // An open stall keeps its "end" key with a null value, so a reader can look it up without
  // checking that it exists.
  const nlohmann::json open = Stall{10.0, std::nullopt, {}}.ToJson();
  EXPECT_TRUE(open.at("end").is_null());
  EXPECT_EQ(open.at("open"), true);
  EXPECT_TRUE(open.at("customers").empty());
}

}  // namespace
}  // namespace bistro::app
