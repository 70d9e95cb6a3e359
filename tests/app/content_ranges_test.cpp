#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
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
    std::string json;  // one file of content
    std::string error;
  };
  const std::string cost =
      R"({"type": "ProgressionNode", "guid": "n1", "upgrades": [{"cost": [{"amount": AMOUNT}]}]})";
  const auto node = [&](const std::string& amount) {
    std::string text = cost;
    return text.replace(text.find("AMOUNT"), 6, amount);
  };
  const auto component = [](const std::string& type, const std::string& field,
                            const std::string& value) {
    return R"({"name": "T", "components": [{"type": ")" + type + R"(", ")" + field + R"(": )" +
           value + "}]}";
  };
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
  };
  engine::TypeRegistry registry;
  RegisterAllTypes(registry);
  const fs::path dir =
      fs::temp_directory_path() / ("bistro_content_ranges_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "f.json") << c.json;
    const engine::ContentLibrary library(registry, dir);
    EXPECT_THAT(test_support::ErrorLines(library), ::testing::Contains(c.error));
  }
  // Values in range raise none of these.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "f.json") << component("ModelCashboxCaffe", "capacity", "3");
  const engine::ContentLibrary library(registry, dir);
  for (const engine::ContentError& error : library.Errors()) {
    EXPECT_EQ(error.ToString().find("capacity"), std::string::npos) << error.ToString();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bistro::app
