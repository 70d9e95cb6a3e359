/*
 * Runs the bistro program as a separate process and judges it by its exit code, its output and the
 * files it leaves. Each test works in a scratch directory of its own, and runs within a test hand
 * state on through the save file there. Where a test needs a particular starting point, it writes
 * the save with SqlitePrefs, or a changed copy of the content, before the program starts. Results
 * come back as JSON reports, CSV tables or the output of `save dump`. In these tests exit code 2
 * stands for input that is refused, such as faulty content, a bad command line or a save that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/sqlite_prefs.h"
#include "tests/support/run_bistro.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using test_support::CommandResult;
using test_support::RunBistro;

// A file that cannot be opened gives an empty string, not an error. Callers that parse the text as
// JSON then fail there, because an empty text is not valid JSON.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The guid of a shipped asset, under which the game stores what belongs to it.
std::string ShippedGuid(const std::string& asset) {
  // This parse accepts no comments in the asset. One that holds comments needs the ignore_comments
  // form used in EveryVenueSharesThePlayersLevelAndExperience.
  return nlohmann::json::parse(ReadFile(fs::path(BISTRO_CONTENT_DIR) / asset))
      .at("guid")
      .get<std::string>();
}

// GoogleTest makes a new fixture object for each test, so the tests do not share a directory. The
// helpers use fixed names in it (s.db, r.json, content), so two calls within one test work on the
// same files: a second ShortRunReport would start from the save the first one left.
class CliTest : public ::testing::Test {
 protected:
  // The report of a two-second sim on a save that holds `stored` (key to value); empty
  // when the run fails.
  nlohmann::json ShortRunReport(const std::map<std::string, int>& stored) {
    const fs::path save = dir / "s.db";
    {
      // The braces close this connection before the program opens the same save in its own
      // process.
      engine::SqlitePrefs prefs(save);
      for (const auto& [key, value] : stored) prefs.SetInt(key, value);
      prefs.Flush();
    }
    const std::string file = (dir / "r.json").string();
    const CommandResult result =
        RunBistro("sim --seconds 2 --save " + save.string() + " --report " + file);
    // ASSERT macros return without a value and cannot be used in a function that returns one. The
    // failure is recorded here and the empty object returned below.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    if (result.exitCode != 0) return nlohmann::json::object();
    return nlohmann::json::parse(ReadFile(file));
  }

  // A copy of the shipped content whose venue scene is replaced by `scene`.
  fs::path ContentWithScene(const nlohmann::json& scene) {
    const fs::path content = dir / "content";
    // No overwrite option is given, so copying onto an earlier copy throws. A test that calls this
    // more than once has to remove `content` in between.
    fs::copy(BISTRO_CONTENT_DIR, content, fs::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, so the scene is completely
    // written before any program reads it.
    std::ofstream(content / "scenes" / "cafe.json") << scene.dump(2);
    return content;
  }

  // Must stay above `dir`: members are initialised in the order of their declaration, and `dir` is
  // read from this one.
  const test_support::ScratchDir scratch;
  const fs::path dir = scratch.Path();
};

TEST_F(CliTest, ShippedContentValidates) {
  // The two literals are joined at compile time, which works only while BISTRO_CONTENT_DIR is
  // itself a string literal.
  const CommandResult result = RunBistro("validate " BISTRO_CONTENT_DIR);
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(CliTest, FaultyContentNamesTheFileAndPathAndExitsTwo) {
  const nlohmann::json good =
      nlohmann::json::parse(ReadFile(fs::path(BISTRO_CONTENT_DIR) / "scenes/cafe.json"));
  struct Case {
    const char* what;
    std::string pointer;  // JSON pointer of the value to replace
    nlohmann::json value;
    // Searched for anywhere in the output. Those that end in a colon and a space leave the reason
    // open, while the binding case spells out its reason too.
    std::string expectedPrefix;
  };
  // The faults go into the camera's component, found by name so the scene may change around it.
  const auto& objects = good.at("objects");
  const auto camera = std::find_if(objects.begin(), objects.end(), [](const nlohmann::json& o) {
    return o.value("name", "") == "Camera";
  });
  // Checked before the iterator is turned into an index, which for a missing camera would point
  // past the last object.
  ASSERT_NE(camera, objects.end());
  // The index is the distance from the first object, so a camera in fourth place gives
  // objects/3/components/0. The path is kept without a leading slash because the messages print it
  // so; the JSON pointers add the slash.
  const std::string component =
      "objects/" + std::to_string(camera - objects.begin()) + "/components/0";
  // Components are addressed by position. Checking the type makes a reordered scene fail here
  // instead of putting the fault into some other component.
  ASSERT_EQ(good.at(nlohmann::json::json_pointer("/" + component + "/type")), "Camera");
  // Other faults go where objects, found by name or by the template they place, hold them.
  auto objectAt = [&](const std::string& key) {
    const auto found = std::find_if(objects.begin(), objects.end(), [&](const nlohmann::json& o) {
      return o.value("name", "") == key || o.value("template", "") == key;
    });
    // The lambda returns a string, so it cannot assert. After a miss the returned index equals the
    // number of objects, and the lookup made with it by the caller fails.
    EXPECT_NE(found, objects.end()) << key;
    return "objects/" + std::to_string(found - objects.begin());
  };
  const std::string money = objectAt("WelcomeMoney") + "/components/1";
  ASSERT_EQ(good.at(nlohmann::json::json_pointer("/" + money + "/type")), "ModelLootableBatch");
  const std::string looter = objectAt("Player") + "/components/4";
  ASSERT_EQ(good.at(nlohmann::json::json_pointer("/" + looter + "/type")), "LooterComponent");
  // This path runs through names instead of positions, since the scene places a template here and
  // overrides fields of its children by name.
  const std::string reward = objectAt("templates/cafe/hud.json") +
                             "/children/LevelBar/components/PlayerMoneyRewardOnLevelUp";
  ASSERT_TRUE(good.contains(nlohmann::json::json_pointer("/" + reward)));
  const std::vector<Case> cases = {
      {"unknown component type", "/" + component + "/type", "ModelNobody",
       "scenes/cafe.json: " + component + "/type: "},
      {"unknown field", "/" + component + "/fieldOfVieww", 50,
       "scenes/cafe.json: " + component + "/fieldOfVieww: "},
      {"wrong kind of value", "/" + component + "/fieldOfView", "wide",
       "scenes/cafe.json: " + component + "/fieldOfView: "},
      {"reference to nothing",
       "/" + money + "/definition",
       {{"asset", "assets/cafe/nothing.json"}},
       "scenes/cafe.json: " + money + "/definition: "},
      {"binding to a property its view model lacks", "/" + looter + "/property", "ChannelLooot",
       "scenes/cafe.json: " + looter + "/property: no property \"ChannelLooot\" on ModelPlayer"},
      {"override of a field a template's component lacks",
       "/" + reward + "/_modelPlayerr",
       {{"ref", "Player"}},
       "scenes/cafe.json: " + reward + "/_modelPlayerr: "},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir / "content");
    nlohmann::json scene = good;
    // Assigning through a JSON pointer creates a key that does not exist, which is how the
    // misspelt fields get into the scene. The copy is taken from `good` each time, so a case
    // carries one fault and not those of the cases before it.
    scene[nlohmann::json::json_pointer(c.pointer)] = c.value;
    const fs::path content = ContentWithScene(scene);
    const CommandResult result = RunBistro("validate " + content.string());
    EXPECT_EQ(result.exitCode, 2) << c.what << "\n" << result.output;
    EXPECT_NE(result.output.find(c.expectedPrefix), std::string::npos) << c.what << "\n"
                                                                       << result.output;
    // A faulty scene is not run either.
    const CommandResult sim = RunBistro("sim --seconds 1 --content " + content.string() +
                                        " --save " + (dir / "s.db").string());
    EXPECT_EQ(sim.exitCode, 2) << c.what << "\n" << sim.output;
  }
}

TEST_F(CliTest, TypesListsWhatAScenesMayHold) {
  const CommandResult result = RunBistro("types");
  EXPECT_EQ(result.exitCode, 0);
  // The newline pins the end of the name, so a longer name that merely begins the same way does
  // not match. The start is not pinned: the check for ABinding below demands that no line ends in
  // that text.
  for (const char* name : {"BindActive\n", "ModelBoolSettingToggle\n", "ScriptableBool\n"}) {
    EXPECT_NE(result.output.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(result.output.find("ABinding\n"), std::string::npos);  // abstract: not placeable
}

TEST_F(CliTest, ValuesStoredInOneRunAreReadBackByTheNext) {
  const std::string save = (dir / "save.db").string();
  // All runs made through this lambda share one save and one seed, and differ in their flags and
  // report file.
  auto run = [&](const std::string& flags, const std::string& name) {
    const std::string file = (dir / name).string();
    const CommandResult result =
        RunBistro("sim --seed 7 " + flags + " --save " + save + " --report " + file);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return nlohmann::json::parse(ReadFile(file));
  };
  // The bot sweeps up the welcome money and buys with it; the next run starts from there.
  const nlohmann::json played = run("--bot --seconds 10", "played.json");
  // Without a purchase and some money collected, the comparisons below could pass on two saves in
  // which nothing had happened.
  ASSERT_GE(played.at("upgradesBought").get<int>(), 1) << played.dump(2);
  ASSERT_GT(played.at("moneyCollected").get<int>(), 0) << played.dump(2);
  // Zero seconds of play and no bot, so the balances and nodes reported have to come from the
  // save.
  const nlohmann::json next = run("--seconds 0", "next.json");
  EXPECT_EQ(next.at("balances"), played.at("balances"));
  EXPECT_EQ(next.at("nodes"), played.at("nodes"));
  // Purchases are counted per run and not restored: the nodes are still bought, but the count
  // starts again at 0.
  EXPECT_EQ(next.at("upgradesBought"), 0);

  const CommandResult dump = RunBistro("save dump --save " + save);
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const nlohmann::json values = nlohmann::json::parse(dump.output);
  EXPECT_EQ(values.at("Setting6f1d2c0a9b8e4f7a8c3d5e1f2a4b6c8d"), 1);
  // The cafe's money is stored under its currency's guid; each venue has its own row.
  const std::string cafeMoney = "__inventory_1793d35ebb814943e490d87aa91ad2f2";
  ASSERT_TRUE(values.contains(cafeMoney)) << dump.output;
  EXPECT_EQ(values.at(cafeMoney), played.at("balances").at("money"));
  // sqlite3 prints a row with its columns joined by a bar, so a balance of 120 is expected as the
  // key followed by |120.
  const std::string balanceRow = cafeMoney + "|" + values.at(cafeMoney).dump();

  // The file is a plain SQLite database with the keys as the game names them.
  FILE* pipe =
      popen(("sqlite3 " + save + " \"select key, value from prefs order by key\"").c_str(), "r");
  // popen starts a shell, so a null pipe means that even this failed. If the shell finds no
  // sqlite3, the pipe is valid but `rows` stays empty and the searches below fail.
  ASSERT_NE(pipe, nullptr);
  std::string rows;
  // fgets takes at most 511 characters at a time, and a longer row is put together again by the
  // appending.
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) rows += buffer.data();
  pclose(pipe);
  // The newline closes the number, so a balance of 120 is not mistaken for the start of 1200.
  EXPECT_NE(rows.find(balanceRow + "\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("Setting6f1d2c0a9b8e4f7a8c3d5e1f2a4b6c8d|1"), std::string::npos) << rows;
}

TEST_F(CliTest, SameSeedOnFreshSavesWritesTheSameReport) {
  // The name picks both the save and the report file, so the second run does not continue from the
  // first one's save.
  auto report = [&](const std::string& name, int seed) {
    const std::string file = (dir / (name + ".json")).string();
    const CommandResult result =
        RunBistro("sim --seconds 5 --seed " + std::to_string(seed) + " --save " +
                  (dir / (name + ".db")).string() + " --report " + file);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    nlohmann::json json = nlohmann::json::parse(ReadFile(file));
    EXPECT_GT(json.at("realSeconds").get<double>(), 0.0);
    // The real time taken differs from run to run even with the same seed. It is checked for being
    // positive and then removed, so that everything else can be compared exactly.
    json.erase("realSeconds");
    return json;
  };
  const nlohmann::json first = report("a", 7);
  const nlohmann::json second = report("b", 7);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.at("seed"), 7);
  // At least 5 and not exactly 5, because the game time that passes while booting is included.
  EXPECT_GE(first.at("gameSeconds").get<double>(), 5.0);
  EXPECT_EQ(first.at("errors"), 0);
  EXPECT_EQ(first.at("warnings"), 0);
  for (const char* key : {"venue", "frames", "timeline"}) EXPECT_TRUE(first.contains(key)) << key;
}

// The report counts the workers alive at the end, as many as the stored hire level.
TEST_F(CliTest, ReportCountsTheHiredWorkers) {
  // The levels are stored before the run under "node_" and the asset's guid. The run has no bot to
  // buy anything, so the 2 workers follow from the stored level.
  const nlohmann::json report =
      ShortRunReport({{"node_" + ShippedGuid("assets/cafe/nodes/hall.json"), 1},
                      {"node_" + ShippedGuid("assets/cafe/nodes/workers.json"), 2}});
  EXPECT_EQ(report.at("workers"), 2) << report.dump(2);
}

TEST_F(CliTest, ReportTimelineFollowsTheBootAndLoadSequence) {
  const std::string file = (dir / "r.json").string();
  const CommandResult result =
      RunBistro("sim --seconds 5 --save " + (dir / "s.db").string() + " --report " + file);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const nlohmann::json report = nlohmann::json::parse(ReadFile(file));
  std::map<std::string, nlohmann::json> moments;
  std::vector<std::string> names;
  // The list keeps the order of the moments, and the map gives access by name. The map alone would
  // hide a moment reported twice, as the later entry replaces the earlier.
  for (const auto& entry : report.at("timeline")) {
    names.push_back(entry.at("name"));
    moments[entry.at("name")] = entry;
  }
  // Comparing the whole list catches a missing, additional, repeated or misplaced moment at once.
  EXPECT_EQ(names, (std::vector<std::string>{"splashShown", "loaderLoaded", "venueLoaded",
                                             "prewarmStarted", "ready"}));
  auto at = [&](const char* name, const char* key) { return moments[name].at(key).get<double>(); };
  EXPECT_GE(at("loaderLoaded", "realTime"), 0.3);  // the pause before loading
  EXPECT_LT(at("loaderLoaded", "realTime"), 0.4);
  EXPECT_NEAR(at("ready", "realTime") - at("prewarmStarted", "realTime"), 2.0, 0.05);
  // The prewarm takes 2 real seconds at time scale 15, which makes 30 game seconds. The tolerance
  // is wider than for real time because an error is scaled too: 0.05 x 15 = 0.75.
  EXPECT_NEAR(at("ready", "gameTime") - at("prewarmStarted", "gameTime"), 30.0, 1.0);
  EXPECT_EQ(at("prewarmStarted", "timeScale"), 15.0);
  EXPECT_EQ(at("ready", "timeScale"), 1.0);
  // The seconds asked for are counted once the venue is ready.
  EXPECT_NEAR(report.at("gameSeconds").get<double>() - at("ready", "gameTime"), 5.0, 0.05);
  // One stay, in the cafe, from the moment its scene loaded.
  ASSERT_EQ(report.at("venues").size(), 1u) << report.at("venues");
  EXPECT_EQ(report.at("venues")[0].at("venue"), 0);
  EXPECT_EQ(report.at("venues")[0].at("enteredAt").get<double>(), at("venueLoaded", "gameTime"));
}

// Every sample period of play adds the economy's figures; 0 is the start, not a sample.
TEST_F(CliTest, SampledRunReportsTheEconomyEveryPeriodAndItsPacing) {
  const std::string file = (dir / "r.json").string();
  const CommandResult result = RunBistro("sim --seconds 60 --sample 10 --bot --save " +
                                         (dir / "s.db").string() + " --report " + file);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const nlohmann::json report = nlohmann::json::parse(ReadFile(file));
  const nlohmann::json& samples = report.at("samples");
  // 60 seconds at a period of 10 give samples at 10, 20, 30, 40, 50 and 60.
  ASSERT_EQ(samples.size(), 6u) << samples.dump(2);
  nlohmann::json previous;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const nlohmann::json& sample = samples[i];
    // Sample times are whole periods counted from the start of play, without the game time of the
    // boot, and are compared exactly.
    EXPECT_EQ(sample.at("gameTime").get<double>(), 10.0 * static_cast<double>(i + 1));
    EXPECT_EQ(sample.at("venue"), 0);
    EXPECT_GE(sample.at("balance").get<std::int64_t>(), 0) << sample;
    EXPECT_GE(sample.at("playerLevel").get<int>(), 1) << sample;
    EXPECT_LE(sample.at("nodesBought").get<int>(), sample.at("upgradesBought").get<int>());
    if (i > 0) {
      // These counters may stand still between two samples but not fall. The balance is not among
      // them, since buying lowers it.
      for (const char* rising : {"customersServed", "upgradesBought", "nodesBought"}) {
        EXPECT_GE(sample.at(rising).get<int>(), previous.at(rising).get<int>()) << rising;
      }
    }
    previous = sample;
  }
  // The last sample is taken at the run's last frame.
  for (const char* key : {"customersServed", "upgradesBought", "playerLevel"}) {
    EXPECT_EQ(samples.back().at(key), report.at(key)) << key;
  }
  // The pacing checks below need a purchase, so a run without one stops here with its own message.
  ASSERT_GT(report.at("upgradesBought").get<int>(), 0) << "the bot bought nothing in a minute";
  ASSERT_EQ(report.at("pacing").size(), 1u) << report.at("pacing");
  const nlohmann::json& pacing = report.at("pacing")[0];
  EXPECT_EQ(pacing.at("venue"), 0);
  EXPECT_GT(pacing.at("firstUpgrade").get<double>(), 0.0);
  EXPECT_LE(pacing.at("firstUpgrade").get<double>(), 60.0);
  // The key is present even when the moment did not come: it holds null, and `at` would throw if
  // it were absent.
  EXPECT_TRUE(pacing.at("nextVenueAffordable").is_null()) << pacing;
}

// With the next venue's pad out and a balance that covers it from the start, it is
// affordable at once; no samples are reported unless asked for.
TEST_F(CliTest, PacingSaysWhenTheNextVenueBecameAffordable) {
  const nlohmann::json report = ShortRunReport({
      {"__inventory_" + ShippedGuid("assets/cafe/money.json"), 100000000},
      // The income step that brings out the eatery's pad.
      {"node_" + ShippedGuid("assets/cafe/nodes/income.json"), 2},
  });
  EXPECT_FALSE(report.contains("samples"));
  ASSERT_EQ(report.at("pacing").size(), 1u) << report.at("pacing");
  const nlohmann::json& pacing = report.at("pacing")[0];
  ASSERT_TRUE(pacing.at("nextVenueAffordable").is_number()) << pacing;
  EXPECT_LT(pacing.at("nextVenueAffordable").get<double>(), 0.1);
  // ShortRunReport plays without the bot, so nothing is bought however large the balance is, and
  // the time of the first upgrade stays null.
  EXPECT_TRUE(pacing.at("firstUpgrade").is_null()) << pacing;
}

// The lines of a text file.
std::vector<std::string> FileLines(const fs::path& file) {
  // A file that cannot be opened gives no lines. A newline at the end of the file adds no empty
  // line, so the size is the number of rows, header included.
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each seed of a sweep is the sim of that seed on a fresh save, and the tables sum them up.
TEST_F(CliTest, SweepRunsEachSeedAsItsOwnSimAndSumsThemUp) {
  // The seeds count from 1, so `--seeds 2` means seeds 1 and 2. Two jobs are allowed, yet the
  // tables have to list the seeds in order.
  const fs::path out = dir / "sweep";
  const CommandResult result =
      RunBistro("sweep --seeds 2 --jobs 2 --seconds 5 --bot --out " + out.string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  for (const char* file : {"summary.csv", "samples.csv", "progress.png", "reports/seed-1.json",
                           "reports/seed-2.json"}) {
    EXPECT_TRUE(fs::is_regular_file(out / file)) << file << "\n" << result.output;
  }
  const std::vector<std::string> summary = FileLines(out / "summary.csv");
  // The header and one row for each of the two seeds.
  ASSERT_EQ(summary.size(), 3u) << ReadFile(out / "summary.csv");
  EXPECT_TRUE(summary[0].starts_with("seed,status,")) << summary[0];
  EXPECT_TRUE(summary[1].starts_with("1,ok,")) << summary[1];
  EXPECT_TRUE(summary[2].starts_with("2,ok,")) << summary[2];
  // Five seconds give a sample every second to each seed.
  const std::vector<std::string> samples = FileLines(out / "samples.csv");
  // The header and 2 seeds x 5 samples make 11 lines.
  ASSERT_EQ(samples.size(), 11u) << ReadFile(out / "samples.csv");
  EXPECT_EQ(samples[0],
            "seed,gameTime,venue,balance,playerLevel,customersServed,upgradesBought,nodesBought");
  EXPECT_TRUE(samples[1].starts_with("1,1.0,0,")) << samples[1];
  EXPECT_TRUE(samples[10].starts_with("2,5.0,0,")) << samples[10];

  const std::string alone = (dir / "alone.json").string();
  // The flags repeat what the sweep does for seed 2. `--sample 1` is needed because the sweep
  // samples each second, and without it the report would have no samples to compare.
  const CommandResult sim = RunBistro("sim --seconds 5 --bot --seed 2 --sample 1 --save " +
                                      (dir / "alone.db").string() + " --report " + alone);
  ASSERT_EQ(sim.exitCode, 0) << sim.output;
  nlohmann::json expected = nlohmann::json::parse(ReadFile(alone));
  nlohmann::json swept = nlohmann::json::parse(ReadFile(out / "reports/seed-2.json"));
  // The real time is the one value that may differ between the swept run and the run on its own.
  expected.erase("realSeconds");
  swept.erase("realSeconds");
  EXPECT_EQ(swept, expected);
}

TEST_F(CliTest, SweepNamesAFailedSeedWithTheEndOfItsErrorsAndStillWritesTheTables) {
  const fs::path out = dir / "sweep";
  const CommandResult result =
      RunBistro("sweep --seeds 2 --seconds 5 --boost nothing:10 --out " + out.string());
  // Two exit codes are in play: the sweep itself ends with 1, while the 2 in the messages below is
  // how the sim of each seed ended.
  EXPECT_EQ(result.exitCode, 1) << result.output;
  for (const char* seed : {"seed 1 failed (exit code 2)", "seed 2 failed (exit code 2)"}) {
    EXPECT_NE(result.output.find(seed), std::string::npos) << result.output;
  }
  EXPECT_NE(result.output.find("no booster named nothing"), std::string::npos) << result.output;
  const std::vector<std::string> summary = FileLines(out / "summary.csv");
  // A failed seed keeps its row, so the table still has a header and two rows; the status column
  // carries the failure.
  ASSERT_EQ(summary.size(), 3u) << result.output;
  EXPECT_TRUE(summary[1].starts_with("1,failed (exit code 2),")) << summary[1];
}

TEST_F(CliTest, VenueFlagChoosesTheStoredLevel) {
  // The shipped eatery is the second venue in the build list.
  const fs::path content = BISTRO_CONTENT_DIR;
  const std::string save = (dir / "s.db").string();
  const std::string report = (dir / "r.json").string();
  ASSERT_EQ(RunBistro("sim --seconds 1 --venue 1 --content " + content.string() + " --save " +
                      save + " --report " + report)
                .exitCode,
            0);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(report)).at("venue"), 1);
  // The chosen venue is kept in the save under "Current", which is what the run below starts from.
  EXPECT_EQ(nlohmann::json::parse(RunBistro("save dump --save " + save).output).at("Current"), 1);
  // Without the flag the next run stays where the last one was.
  ASSERT_EQ(RunBistro("sim --seconds 1 --content " + content.string() + " --save " + save +
                      " --report " + report)
                .exitCode,
            0);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(report)).at("venue"), 1);
}

// The player has one level and one experience wherever they play: the eatery shows what
// the cafe earned, and experience a save still holds under the eatery's former node is
// added in once, with a warning.
TEST_F(CliTest, EveryVenueSharesThePlayersLevelAndExperience) {
  const fs::path content = BISTRO_CONTENT_DIR;
  const auto guid = [&](const char* node) {
    const std::string text = ReadFile(content / "assets/common/nodes" / node);
    // The nullptr is the parser callback and the following true keeps exceptions on. Both are
    // spelled out to reach the last argument, which lets the asset contain comments.
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true)
        .at("guid")
        .get<std::string>();
  };
  const fs::path save = dir / "s.db";
  const std::string formerEateryExperience = "node_a03af59958e2fab1bc4ee434d8b24fce";
  {
    engine::SqlitePrefs prefs(save);
    // The shared node holds 50 and the eatery's former one 10, so both runs must report 60. Adding
    // the former value a second time would show as 70.
    prefs.SetInt("node_" + guid("experience.json"), 50);
    prefs.SetInt("node_" + guid("player_level.json"), 5);
    prefs.SetInt(formerEateryExperience, 10);
    prefs.Flush();
  }
  const std::string file = (dir / "r.json").string();
  // Both venues run on the same save, with the eatery first. That run adds in the former
  // experience and warns, so the cafe's run must find nothing left to add and give no warning.
  for (const char* venue : {"1", "0"}) {
    SCOPED_TRACE(venue);
    const CommandResult result = RunBistro(std::string("sim --seconds 1 --venue ") + venue +
                                           " --save " + save.string() + " --report " + file);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(report.at("nodes").at("common").at("Experience"), 60) << report.at("nodes");
    EXPECT_GE(report.at("playerLevel").get<int>(), 5);
    // The fold happens once, on the first run.
    EXPECT_EQ(report.at("warnings"), std::string(venue) == "1" ? 1 : 0);
  }
  // The former key must be gone from the save, for as long as it is there a later run could add it
  // again.
  EXPECT_FALSE(nlohmann::json::parse(RunBistro("save dump --save " + save.string()).output)
                   .contains(formerEateryExperience));
}

TEST_F(CliTest, DevelopmentBuildSpawnsTheDebugServicesFirst) {
  auto services = [&](const std::string& flags) {
    const std::string file = (dir / "r.json").string();
    const CommandResult result = RunBistro("sim --seconds 0 " + flags + " --save " +
                                           (dir / "s.db").string() + " --report " + file);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return nlohmann::json::parse(ReadFile(file)).at("services").get<std::vector<std::string>>();
  };
  const std::vector<std::string> release = services("");
  const std::vector<std::string> dev = services("--dev");
  ASSERT_FALSE(release.empty());
  EXPECT_EQ(std::count(release.begin(), release.end(), "~ debug_info ~"), 0);
  // One service more than in the release run, and asserted so that the list is known not to be
  // empty before its first element is taken and skipped. The rest must then equal the release list
  // in content and order.
  ASSERT_EQ(dev.size(), release.size() + 1);
  EXPECT_EQ(dev.front(), "~ debug_info ~");
  EXPECT_EQ(std::vector<std::string>(dev.begin() + 1, dev.end()), release);
  EXPECT_EQ(release.front(), "~ splashscreen ~");  // the splash before the scene manager
}

TEST_F(CliTest, PlayWithoutADisplaySaysHowToSeeTheGamePlayedBeforeItsReport) {
  const std::string save = (dir / "save.db").string();
  // `env -u` removes the variables that point to a display or choose a video driver, so the run
  // finds none even when the tests are started from a desktop.
  const CommandResult result = RunBistro("play --frames 30 --save " + save,
                                         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  const std::size_t bot = result.output.find("--bot");
  const std::size_t virtualDisplay = result.output.find("xvfb-run");
  const std::size_t report = result.output.find("\"customersSpawned\"");
  // Asserted first because `find` returns npos, the largest value of its type, for a text that is
  // absent. With the report known to be there, a missing hint has position npos and fails the
  // comparisons below as well.
  ASSERT_NE(report, std::string::npos) << result.output;
  EXPECT_LT(bot, report) << result.output;
  EXPECT_LT(virtualDisplay, report) << result.output;
}

TEST_F(CliTest, DumpOfAMissingSaveFails) {
  const CommandResult result = RunBistro("save dump --save " + (dir / "none.db").string());
  EXPECT_EQ(result.exitCode, 1);
  // Opening a SQLite database normally creates a missing file, so this checks that asking for a
  // dump leaves no empty save behind.
  EXPECT_FALSE(fs::exists(dir / "none.db"));
}

TEST_F(CliTest, BadRemoteFileStopsTheRunWithItsReason) {
  const fs::path remote = dir / "remote.json";
  // Valid JSON, but a list and not an object, so the refusal must come from its shape and not from
  // a syntax error.
  std::ofstream(remote) << "[1, 2]";
  const CommandResult result = RunBistro("sim --seconds 1 --remote " + remote.string() +
                                         " --save " + (dir / "s.db").string());
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find("not a JSON object of remote values"), std::string::npos)
      << result.output;
}

// A booster asked for on the command line must exist and run for some time; a mistyped
// one stops the run with the reason rather than being ignored.
TEST_F(CliTest, BoostsThatCannotStartStopTheRunWithTheirReason) {
  struct Case {
    const char* boost;
    const char* reason;
  };
  // The cases are an unknown name, a name without a time, a negative time and a time with text
  // after it. The last shows that the number must be read to its end: 5s is not taken as 5.
  for (const Case& c :
       {Case{"nothing:5", "no booster named nothing"}, Case{"cleaner", "expected NAME:SECONDS"},
        Case{"cleaner:-3", "expected NAME:SECONDS"}, Case{"cleaner:5s", "expected NAME:SECONDS"}}) {
    const CommandResult result = RunBistro(std::string("sim --seconds 1 --boost ") + c.boost +
                                           " --save " + (dir / "s.db").string());
    EXPECT_NE(result.exitCode, 0) << c.boost;
    EXPECT_NE(result.output.find(c.reason), std::string::npos) << c.boost << ": " << result.output;
  }
}

// A damaged save never locks the player out: the game starts on a fresh save, the damaged
// original stays beside it and what could be read of it is kept.
TEST_F(CliTest, DamagedSaveStartsTheGameAndKeepsTheOriginalBesideIt) {
  struct Case {
    const char* what;
    std::string make;  // shell commands that damage "$SAVE"
    bool keepsValue;   // the stored "kept.value" survives
  };
  const Case cases[] = {
      {"garbage", "head -c 9000 /dev/urandom > \"$SAVE\"", false},
      {"a folder", "mkdir -p \"$SAVE/inside\"", false},
      {"a table of another shape",
       "sqlite3 \"$SAVE\" \"CREATE TABLE prefs(key, value); INSERT INTO prefs "
       "VALUES('kept.value', 42)\"",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path saves = dir / "saves";
    // Each case starts from an empty folder, so that the damaged files counted below are this
    // case's own.
    fs::remove_all(saves);
    fs::create_directories(saves);
    const fs::path save = saves / "save.db";
    // The semicolon makes SAVE a shell variable set before the damaging command is expanded.
    // Written as a prefix to the command instead, "$SAVE" in its arguments would be expanded
    // before the assignment took effect.
    ASSERT_EQ(std::system(("SAVE='" + save.string() + "'; " + c.make).c_str()), 0);

    const CommandResult run = RunBistro("sim --seconds 1 --save " + save.string() + " --report " +
                                        (dir / "report.json").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("could not be read"), std::string::npos) << run.output;
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(saves)) {
      // rfind with start position 0 can match only at the very beginning, so this tests whether
      // the name starts with the prefix. What follows the prefix is left open.
      if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) ++asides;
    }
    // Exactly one: the original must be set aside, and not more than once in a single run.
    EXPECT_EQ(asides, 1);
    const CommandResult dump = RunBistro("save dump --save " + save.string());
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    const nlohmann::json values = nlohmann::json::parse(dump.output);
    // The dump reads the save now at the original path, and "Current" in it shows that the game
    // has stored its own values there.
    EXPECT_TRUE(values.contains("Current")) << dump.output;
    // `contains` has to come first, since reading a missing key from a const JSON object with []
    // is not allowed. The result is compared with `keepsValue`, so a value turning up where none
    // could survive fails too.
    EXPECT_EQ(values.contains("kept.value") && values["kept.value"] == 42, c.keepsValue)
        << dump.output;
  }
}

TEST_F(CliTest, SaveThatCannotBeWrittenIsRefusedBeforePlaying) {
  const fs::path save = dir / "save.db";
  // Creates a sound save first, so that the later refusal comes from the write protection alone.
  ASSERT_EQ(RunBistro("sim --seconds 0 --save " + save.string()).exitCode, 0);
  // Permissions do not stop root; an immutable file does.
  const bool root = geteuid() == 0;
  const std::string lock =
      root ? "chattr +i '" + save.string() + "' 2>/dev/null" : "chmod a-w '" + save.string() + "'";
  // The lock is tested by trying to open the file for writing. Append mode is used because a plain
  // output stream would empty the save if the lock did not hold.
  if (std::system(lock.c_str()) != 0 || std::ofstream(save, std::ios::app).is_open()) {
    // The immutable flag is taken off before skipping, because an immutable file cannot be deleted
    // along with the scratch directory, not even by root.
    if (root) std::system(("chattr -i '" + save.string() + "' 2>/dev/null").c_str());
    GTEST_SKIP() << "this file system cannot make the save read-only";
  }
  const CommandResult run = RunBistro("sim --seconds 1 --save " + save.string());
  // The protection is removed before the results are checked, so a failed expectation does not
  // leave a locked file behind.
  if (root) {
    EXPECT_EQ(std::system(("chattr -i '" + save.string() + "'").c_str()), 0);
  }
  fs::permissions(save, fs::perms::owner_all);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("\"" + save.string() + "\" cannot be written"), std::string::npos)
      << run.output;
}

// Every number on the command line is finite and in its range, and a wrong command line
// says plainly what is wrong before anything runs or is stored.
TEST_F(CliTest, CommandLinesOutOfRangeAreRefusedWithAPlainMessage) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  // Appended to the cases that could start a game. The path is the same throughout, so the check
  // at the end of the loop covers the cases before it as well.
  const std::string save = " --save " + (dir / "s.db").string();
  // The values probe different ways past a range check. nan is neither below 0 nor above 1e7, so
  // two comparisons alone would accept it; 99999999999 is beyond a 32-bit int; 1x begins with a
  // valid number. The text after "got" is the argument as typed, 1e30 and not 1e+30.
  const Case cases[] = {
      {"frobnicate", "unknown command frobnicate"},
      {"save frobnicate", "unknown command save frobnicate"},
      {"sim --seconds nan" + save, "--seconds must be between 0 and 1e7, got nan"},
      {"sim --seconds 1e30" + save, "--seconds must be between 0 and 1e7, got 1e30"},
      {"sim --seconds -1" + save, "--seconds must be between 0 and 1e7, got -1"},
      {"sim --seconds inf" + save, "--seconds must be between 0 and 1e7, got inf"},
      {"play --seconds 1e8" + save, "--seconds must be between 0 and 1e7, got 1e8"},
      {"play --frames 2147483647" + save, "--frames must be between 1 and 1e7"},
      {"play --frames 0" + save, "--frames must be between 1 and 1e7"},
      {"play --frames 2.5" + save, "--frames must be between 1 and 1e7 (a whole number)"},
      {"play --size 540" + save, "--size must be WIDTHxHEIGHT, as in 540x1170"},
      {"play --size 50x1170" + save, "--size width must be between 100 and 8000"},
      {"play --size 540x1170.5" + save, "--size height must be between 100 and 8000"},
      {"play --render-scale 0.1" + save, "--render-scale must be between 0.25 and 1, got 0.1"},
      {"play --render-scale 2" + save, "--render-scale must be between 0.25 and 1, got 2"},
      {"sim --seconds 1 --venue -3" + save, "--venue must be between 0 and 999"},
      {"sim --seconds 1 --venue 99999999999" + save, "--venue must be between 0 and 999"},
      {"sim --seconds 1 --venue 1x" + save, "--venue must be between 0 and 999"},
      {"sim --seconds 1 --away -5" + save, "--away must be between 0 and 1e9, got -5"},
      {"sim --seconds 1 --away nan" + save, "--away must be between 0 and 1e9, got nan"},
      {"sim --seconds 1 --sample 0" + save, "--sample must be between 1 and 1e7, got 0"},
      {"sweep --seeds 0 --seconds 1 --out " + (dir / "o").string(),
       "--seeds must be between 1 and 10000 (a whole number), got 0"},
      {"sweep --seeds 2 --jobs 0 --seconds 1 --out " + (dir / "o").string(),
       "--jobs must be between 1 and 1024 (a whole number), got 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandResult result = RunBistro(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    // The save must not even be created, which shows that the command line is checked before the
    // save is opened.
    EXPECT_FALSE(fs::exists(dir / "s.db"));
  }
}

TEST_F(CliTest, VenueBeyondTheContentIsRefusedAndNotStored) {
  const std::string save = (dir / "s.db").string();
  // Stores venue 0 first, so that the last check can tell whether the refused run changed it.
  ASSERT_EQ(RunBistro("sim --seconds 0 --save " + save).exitCode, 0);
  // 5 lies within the general range of 0 to 999 and is refused because the shipped content has two
  // venues, so this check needs the content loaded.
  const CommandResult result = RunBistro("sim --seconds 1 --venue 5 --save " + save);
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_NE(result.output.find("--venue 5: the content has venues 0 to 1"), std::string::npos)
      << result.output;
  EXPECT_EQ(nlohmann::json::parse(RunBistro("save dump --save " + save).output).at("Current"), 0);
}

}  // namespace
