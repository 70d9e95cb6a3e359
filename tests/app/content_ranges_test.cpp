/*
 * Writes one small JSON file at a time into a scratch directory, loads that directory as a content
 * library, and compares the error lines it reports with what the test expects. A table of bad
 * values comes first, where each entry must produce one exact error line. Values inside their
 * ranges follow, and must leave their field unmentioned. Last comes a text where a number belongs,
 * which must be reported once. All the loads share one type registry and one directory, so the
 * directory is emptied before each file is written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/type_catalog.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "tests/support/content_errors.h"

namespace bistro::app {
namespace {

namespace fs = std::filesystem;

// Values that would let a venue stall, pay the player or eat memory are refused by the
// content check, with the file, the path and the value.
TEST(ContentRanges, CountsCapacitiesDurationsAndCostsOutOfRangeAreNamed) {
  struct Case {
    const char* what;
    // Written out unchanged as f.json, which is why the expected errors start with that name.
    std::string json;  // one file of content
    // The whole line, compared for equality: file, path with indices counted from zero, rule and
    // offending value. A change to the wording of a message has to be repeated here.
    std::string error;
  };
  // AMOUNT stands bare, so the text is valid JSON only once a number has replaced it.
  const std::string cost =
      R"({"type": "ProgressionNode", "guid": "n1", "upgrades": [{"cost": [{"amount": AMOUNT}]}]})";
  // Works on a copy, so the template keeps its marker for the next call. The 6 is the length of
  // AMOUNT, and the two must change together. The result is returned as a string by value,
  // although replace hands back a reference to the local text.
  const auto node = [&](const std::string& amount) {
    std::string text = cost;
    return text.replace(text.find("AMOUNT"), 6, amount);
  };
  // The value goes in without quotes, so it can be a number, an object or an array. For example,
  // NavMeshSurface, cellSize and 0 give {"name": "T", "components": [{"type": "NavMeshSurface",
  // "cellSize": 0}]}, and the error path is then components/0/cellSize.
  const auto component = [](const std::string& type, const std::string& field,
                            const std::string& value) {
    return R"({"name": "T", "components": [{"type": ")" + type + R"(", ")" + field + R"(": )" +
           value + "}]}";
  };
  // Zero is an edge that depends on the field: a till's capacity of 0 is refused, while the
  // messages for initialCount and timeToEat refuse only negatives. Upper limits differ too, 300
  // for a stack's channelCapacity and 10000 for the counts. In a level table the path names the
  // bad row alone: [3, 0] fails at levels/1.
  const Case cases[] = {
      {"a till that holds nobody", component("ModelCashboxCaffe", "capacity", "0"),
       "f.json: components/0/capacity: must be greater than 0, got 0"},
      {"a negative capacity", component("ModelCashboxCaffe", "capacity", "-4"),
       "f.json: components/0/capacity: must be greater than 0, got -4"},
      {"an absurd capacity", component("ModelCashboxCaffe", "capacity", "2000000000"),
       "f.json: components/0/capacity: must be at most 10000, got 2000000000"},
      {"a source that makes billions at start",
       component("ModelStackableSource", "initialCount", "2147483647"),
       "f.json: components/0/initialCount: must be at most 10000, got 2147483647"},
      {"a negative start count", component("ModelStackableSource", "initialCount", "-1"),
       "f.json: components/0/initialCount: must not be negative, got -1"},
      {"eating that ends before it starts", component("ModelSeatCaffe", "timeToEat", "-1"),
       "f.json: components/0/timeToEat: must not be negative, got -1"},
      {"a pile that shows no coin", component("ModelLootableBatch", "maxAmount", "0"),
       "f.json: components/0/maxAmount: must be greater than 0, got 0"},
      {"a conveyor upgrade that pays", component("ModelStackableUpgradeable", "cost2", "-5"),
       "f.json: components/0/cost2: must not be negative, got -5"},
      {"a node step that pays the player", node("-2000000000"),
       "f.json: upgrades/0/cost/0/amount: must not be negative, got -2000000000"},
      {"a counter with a negative maximum",
       R"({"type": "ProgressionNode", "guid": "n2", "maxLevel": -1})",
       "f.json: maxLevel: must not be negative, got -1"},
      // Rows of level tables, each named by its own path.
      {"a belt that stands still at a level",
       component("ModelConveyor", "speed", R"({"levels": [3, 0]})"),
       "f.json: components/0/speed/levels/1: must be greater than 0, got 0"},
      {"an unbuilt conveyor's shelf below nothing",
       component("ModelConveyor", "capacity", R"({"levels": [-1, 6]})"),
       "f.json: components/0/capacity/levels/0: must not be negative, got -1"},
      {"a shelf of absurd capacity",
       component("ModelConveyor", "capacity", R"({"levels": [8, 20000]})"),
       "f.json: components/0/capacity/levels/1: must be at most 10000, got 20000"},
      {"a carry stack that holds nothing",
       component("ModelStack", "channelCapacity", R"({"levels": [3, -1]})"),
       "f.json: components/0/channelCapacity/levels/1: must be greater than 0, got -1"},
      {"a cart beyond its slots",
       component("ModelCustomerStack", "channelCapacity", R"({"levels": [301]})"),
       "f.json: components/0/channelCapacity/levels/0: must be at most 300, got 301"},
      {"a till that serves in no time",
       component("ModelCashboxCaffe", "nodeCashierUpgrade", R"({"levels": [{"cooldown": 0}]})"),
       "f.json: components/0/nodeCashierUpgrade/levels/0/cooldown: must be greater than 0, got 0"},
      {"a cashier awake for less than no time",
       component("ModelCashbox", "cashierActiveTime", R"({"min": -1, "max": 5})"),
       "f.json: components/0/cashierActiveTime/min: must not be negative, got -1"},
      {"an order of absurd size",
       component("ServiceCustomerCaffeSpawner", "demandBySeats",
                 R"([{"min": 1, "max": 2}, {"min": 1, "max": 20000}])"),
       "f.json: components/0/demandBySeats/1/max: must be at most 10000, got 20000"},
      {"a player who cannot walk",
       component("NMWalkComponent", "channelWalkSpeed", R"({"levels": [4, 0]})"),
       "f.json: components/0/channelWalkSpeed/levels/1: must be greater than 0, got 0"},
      {"an income that takes money",
       component("ComponentLootInventory", "channelIncome", R"({"levels": [-1]})"),
       "f.json: components/0/channelIncome/levels/0: must be greater than 0, got -1"},
      {"a spawner that fills a pile with billions",
       component("ComponentStackableSpawner", "channelInitialAmount", R"({"levels": [20000]})"),
       "f.json: components/0/channelInitialAmount/levels/0: must be at most 10000, got 20000"},
      {"a converter whose output holds nothing",
       component("ModelStackableAutoConverter", "channel",
                 R"({"levels": [{"duration": 1, "capacityMultiplier": 0}]})"),
       "f.json: components/0/channel/levels/0/capacityMultiplier: must be greater than 0, got 0"},
      {"a player level that needs no experience",
       component("ModelLevelProgressBar", "levels", R"([{"requiredExperience": 0}])"),
       "f.json: components/0/levels/0/requiredExperience: must be greater than 0, got 0"},
      {"a pile grid of absurd rows",
       component("ModelStackableBatch", "table", R"({"x": 2, "y": 20000})"),
       "f.json: components/0/table/y: must be at most 10000, got 20000"},
      {"a walking grid of no cell size", component("NavMeshSurface", "cellSize", "0"),
       "f.json: components/0/cellSize: must be greater than 0, got 0"},
  };
  engine::TypeRegistry registry;
  RegisterAllTypes(registry);
  // The process id keeps test processes running at the same time from emptying each other's
  // directory.
  const fs::path dir =
      fs::temp_directory_path() / ("bistro_content_ranges_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case, or an earlier run that stopped midway, left behind, so the
    // library sees this case's file alone.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library reads it.
    std::ofstream(dir / "f.json") << c.json;
    const engine::ContentLibrary library(registry, dir);
    // Asks for one matching line among however many there are, so other complaints about such a
    // bare component do not fail the case.
    EXPECT_THAT(test_support::ErrorLines(library), ::testing::Contains(c.error));
  }
  // Values in range raise none of these, nor does a text in a table twice.
  const std::pair<std::string, std::string> good[] = {
      {component("ModelCashboxCaffe", "capacity", "3"), "capacity"},
      // The first row is read while the conveyor is not built.
      {component("ModelConveyor", "speed", R"({"levels": [0, 3]})"), "speed"},
      {component("ModelStack", "channelCapacity", R"({"levels": [1, 300]})"), "channelCapacity"},
      {component("ModelCashbox", "cashierActiveTime", R"({"min": 0, "max": 25})"),
       "cashierActiveTime"},
  };
  // The second member is the field name to look for in the errors, not an expected message.
  for (const auto& [json, field] : good) {
    SCOPED_TRACE(json);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "f.json") << json;
    const engine::ContentLibrary library(registry, dir);
    for (const std::string& line : test_support::ErrorLines(library)) {
      // Only lines that mention the field count as failures; the file may still raise errors about
      // something else.
      EXPECT_EQ(line.find(field), std::string::npos) << line;
    }
  }
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "f.json") << component("ModelConveyor", "speed", R"({"levels": ["fast"]})");
  const engine::ContentLibrary library(registry, dir);
  // An exact count, so the test fails both when the text goes unreported and when two checks each
  // report it.
  EXPECT_EQ(std::ranges::count_if(test_support::ErrorLines(library),
                                  [](const std::string& line) {
                                    // Matches on the path alone, leaving the wording of the
                                    // message free.
                                    return line.find("speed/levels/0") != std::string::npos;
                                  }),
            1);
  // The expectations above do not end the test when they fail, so the directory is removed then
  // too.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bistro::app
