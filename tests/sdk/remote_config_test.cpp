/*
 * Checks remote values that start from a default given in code and may be replaced by a fetch or a
 * JSON file. Asking for a value gives a lasting reference which later fetches update, telling its
 * listeners when it really changes. Separately, the config tells its own listeners once that it
 * has loaded. Input of the wrong kind or shape leaves the defaults in force and is reported as a
 * warning or an error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/log/log.h"
#include "sdk/remote_config/remote_config.h"
#include "tests/support/scratch_dir.h"

namespace sdk {
namespace {

TEST(RemoteConfig, LoadedListenersHearOnceAndLateOnesAtOnce) {
  RemoteConfig config;
  int heard = 0;
  engine::Subscription early = config.OnLoaded([&] { ++heard; });
  config.MarkLoaded();
  // A fetch after the config is marked loaded doesn't tell the loaded listeners a second time.
  config.ApplyFetched(nlohmann::json::object());
  EXPECT_EQ(heard, 1);
  int late = 0;
  engine::Subscription after = config.OnLoaded([&] { ++late; });
  EXPECT_EQ(late, 1);
}

TEST(RemoteConfig, CancelledListenerIsNotCalled) {
  RemoteConfig config;
  int heard = 0;
  {
    engine::Subscription s = config.OnLoaded([&] { ++heard; });
  }
  config.MarkLoaded();
  EXPECT_EQ(heard, 0);
}

TEST(RemoteConfig, LoadedSubscriptionMayOutliveTheConfig) {
  int heard = 0;
  // Declared outside the block so that the config is destroyed first; the Reset below must then
  // not touch the config that is gone.
  engine::Subscription outlives;
  {
    RemoteConfig config;
    outlives = config.OnLoaded([&] { ++heard; });
  }
  outlives.Reset();
  EXPECT_EQ(heard, 0);
}

TEST(RemoteConfig, ValuesTellTheirListenersOfFetchesThatChangeThem) {
  RemoteConfig config;
  // Kept as a reference: the fetches below change this same object, so it need not be asked for
  // again.
  RemoteValue<int>& delay = config.GetInt("I_BANNER_DELAY", 2000);
  std::vector<int> heard;
  const engine::Subscription sub = delay.OnChanged([&](const int& v) { heard.push_back(v); });
  config.ApplyFetched({{"I_BANNER_DELAY", 2000}});  // the default again: no change
  config.ApplyFetched({{"I_BANNER_DELAY", 1500}});
  EXPECT_EQ(heard, std::vector<int>{1500});
  EXPECT_EQ(delay.value(), 1500);
  EXPECT_TRUE(delay.Fetched());
}

TEST(RemoteConfig, ValuesOfTheWrongKindKeepTheDefaultWithAWarning) {
  engine::LogCapture log;
  RemoteConfig config;
  // The fetch comes before the values are asked for, so the kind wanted is known only at the Get
  // calls. The number 1 is not taken for true, whereas the integer 2 is accepted for a double.
  config.ApplyFetched({{"I_BANNER_DELAY", "soon"}, {"B_VISUAL_CHOICE", 1}, {"D_RATE", 2}});
  EXPECT_EQ(config.GetInt("I_BANNER_DELAY", 2000).value(), 2000);
  EXPECT_TRUE(config.GetBool("B_VISUAL_CHOICE", true).value());
  EXPECT_DOUBLE_EQ(config.GetDouble("D_RATE", 0.5).value(), 2.0);  // integers are numbers
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning,
                      "Remote value I_BANNER_DELAY has the wrong kind; default kept"),
            1);
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning,
                      "Remote value B_VISUAL_CHOICE has the wrong kind; default kept"),
            1);
}

TEST(RemoteConfig, FileErrorsAreReportedAndChangeNothing) {
  const test_support::ScratchDir dir;
  const auto bad = (dir / "bad.json").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // ApplyFile reads it.
  std::ofstream(bad) << "{ not json";
  RemoteConfig config;
  std::string error;
  EXPECT_FALSE(config.ApplyFile(bad, error));
  EXPECT_EQ(error, bad + ": not a JSON object of remote values");
  EXPECT_FALSE(config.ApplyFile((dir / "missing.json").string(), error));
  EXPECT_EQ(error, (dir / "missing.json").string() + ": cannot be read");
  EXPECT_FALSE(config.Loaded());

  // Deep nesting is refused before it is parsed, let alone copied.
  const auto deep = (dir / "deep.json").string();
  std::ofstream(deep) << R"({"I_FIRST_INTERSTITIAL": )" << std::string(300000, '[')
                      << std::string(300000, ']') << "}";
  EXPECT_FALSE(config.ApplyFile(deep, error));
  // The text before the brackets is 25 characters, so the first bracket is in column 26. The
  // object is level 1 and that bracket level 2, which makes the 128th bracket level 129, in column
  // 26 + 127 = 153.
  EXPECT_EQ(error, deep + ": line 1, column 153: nested deeper than 128 levels");
  EXPECT_FALSE(config.Loaded());

  const auto good = (dir / "good.json").string();
  std::ofstream(good) << R"({"I_FIRST_INTERSTITIAL": 45})";
  // The same config takes a good file after three failed ones, and the fetched 45 wins over the
  // default of 600.
  EXPECT_TRUE(config.ApplyFile(good, error));
  EXPECT_EQ(config.GetInt("I_FIRST_INTERSTITIAL", 600).value(), 45);
}

}  // namespace
}  // namespace sdk
