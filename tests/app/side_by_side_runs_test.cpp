#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "app/paths.h"
#include "app/sim_report.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/side_by_side.h"

namespace bistro::app {
namespace {

// Two headless cafes played by the bot in one process, a frame of one and then a frame of
// the other, from the first boot frame to the last: each must report what it reports when
// it runs alone, so nothing of one game's state leaks into the other.
class SideBySideRunsTest : public ::testing::Test {
 protected:
  static constexpr double kPlaySeconds = 45.0;

  SimOptions Options(std::uint64_t seed, const std::string& save) const {
    SimOptions options;
    options.run.contentDir = DefaultContentDir().string();
    options.run.saveFile = (scratch / save).string();
    options.run.seed = seed;
    options.run.venue = 0;
    options.seconds = kPlaySeconds;
    options.bot = true;
    options.progress = false;
    return options;
  }

  // The report without the wall-clock time, which no two runs share.
  static nlohmann::json Figures(const SimReport& report) {
    nlohmann::json figures = report.ToJson();
    figures.erase("realSeconds");
    return figures;
  }

  nlohmann::json Alone(std::uint64_t seed, const std::string& save) {
    HeadlessRun run(Options(seed, save));
    std::vector<std::string> errors;
    EXPECT_TRUE(run.Start(errors)) << (errors.empty() ? "" : errors.front());
    while (run.Step(60, errors)) {
    }
    EXPECT_FALSE(run.Failed()) << (errors.empty() ? "" : errors.front());
    SimReport report;
    run.Report(report);
    return Figures(report);
  }

  const test_support::ScratchDir scratch;
};

TEST_F(SideBySideRunsTest, InterleavedCafesReportWhatEachReportsAlone) {
  const std::array<std::uint64_t, 2> seeds{7, 11};
  HeadlessRun first(Options(seeds[0], "first.db"));
  HeadlessRun second(Options(seeds[1], "second.db"));
  std::vector<std::string> errors;
  ASSERT_TRUE(test_support::RunSideBySide(first, second, errors))
      << (errors.empty() ? "" : errors.front());
  SimReport firstReport;
  SimReport secondReport;
  first.Report(firstReport);
  second.Report(secondReport);

  const nlohmann::json firstAlone = Alone(seeds[0], "first_alone.db");
  const nlohmann::json secondAlone = Alone(seeds[1], "second_alone.db");
  EXPECT_EQ(Figures(firstReport), firstAlone);
  EXPECT_EQ(Figures(secondReport), secondAlone);
  // The seeds lead to different games, so a report taken from the wrong world would show.
  EXPECT_NE(firstAlone["balances"], secondAlone["balances"]);
  EXPECT_GT(firstAlone["customersServed"].get<int>(), 0);
}

}  // namespace
}  // namespace bistro::app
