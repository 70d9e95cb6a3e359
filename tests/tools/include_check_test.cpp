/*
 * Runs CheckTree over fixture trees on disk and LayerRules::Load over rule files written to a
 * scratch directory. The fixture tests compare the whole list of findings, so wording, line
 * numbers and order all have to match. The parser tests compare either the exact exception text or
 * the parsed lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tools/include_check/layer_rules.h"

namespace tools::include_check {
namespace {

namespace fs = std::filesystem;

using Findings = std::vector<std::string>;

// Each fixture folder carries its own layers.txt, so its rules sit beside the sources they
// describe.
Findings CheckFixture(const std::string& name) {
  const fs::path root = fs::path(BISTRO_TEST_FIXTURES) / "include_check" / name;
  return CheckTree(root, LayerRules::Load(root / "layers.txt"));
}

TEST(IncludeCheckTest, ATreeThatIncludesDownwardHasNoFindings) {
  // Layers down, modules down, a sub-folder module below its parent, the layer's own
  // wiring file and a header beside its includer.
  EXPECT_EQ(CheckFixture("ordered"), Findings{});
}

TEST(IncludeCheckTest, AnIncludeUpALayerIsNamedWithItsFileAndLine) {
  EXPECT_EQ(CheckFixture("upward_layer"),
            Findings{"engine/clock.h:3: includes \"core/signal.h\": layer engine may not "
                     "include layer core, which is above it"});
}

// Findings for single includes come first, sorted by file path, and the cycle follows. The include
// from gamma to alpha points downward, so it has no finding of its own and shows only as the step
// that closes the cycle.
TEST(IncludeCheckTest, ACycleOfModulesIsNamedWithTheIncludesThatCloseIt) {
  EXPECT_EQ(CheckFixture("module_cycle"),
            (Findings{
                "modules/alpha/a.h:2: includes \"modules/beta/b.h\": module alpha may not "
                "include module beta, which is above it",
                "modules/alpha/base/root.h:2: includes \"modules/alpha/a.h\": module "
                "alpha/base may not include module alpha, which is above it",
                "modules/beta/b.h:3: includes \"modules/gamma/g.h\": module beta may not "
                "include module gamma, which is above it",
                "module cycle: alpha -> beta -> gamma -> alpha\n"
                "  modules/alpha/a.h:2: alpha includes beta\n"
                "  modules/beta/b.h:3: beta includes gamma\n"
                "  modules/gamma/g.h:2: gamma includes alpha",
            }));
}

TEST(IncludeCheckTest, AFileInNoDeclaredModuleIsNamed) {
  EXPECT_EQ(CheckFixture("undeclared"),
            Findings{"modules/stray/loose.h: in no declared module of modules"});
}

TEST(IncludeCheckTest, MalformedRulesNameTheirLine) {
  struct Case {
    std::string text;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"engine\ncore\nengine\n", ":3: layer \"engine\" is listed twice"},
      {"  kit\nengine\n", ":1: module \"kit\" comes before any layer"},
      {"modules\n  kit\nother\n  more\n", ":4: only one layer may list modules"},
      {"modules\n  kit # money\n\n  kit\n", ":4: module \"kit\" is listed twice"},
      {"# only a comment\n", ": lists no layer"},
  };
  const test_support::ScratchDir scratch;
  const fs::path file = scratch / "include_check_rules.txt";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file; opening it again truncates the previous case.
    std::ofstream(file) << c.text;
    try {
      LayerRules::Load(file);
      // Reached only when Load does not throw; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), file.string() + c.problem) << c.text;
    }
  }
}

TEST(IncludeCheckTest, RulesKeepTheirOrderAndLeaveCommentsOut) {
  const test_support::ScratchDir scratch;
  const fs::path file = scratch / "include_check_order.txt";
  // Here kit/base stands before its parent kit, and the parsed list has to keep that order.
  std::ofstream(file) << "# lowest first\nengine\nmodules\n  kit/base  # coins\n  kit\napp\n";
  const LayerRules rules = LayerRules::Load(file);
  EXPECT_EQ(rules.layers, (std::vector<std::string>{"engine", "modules", "app"}));
  EXPECT_EQ(rules.modularLayer, "modules");
  EXPECT_EQ(rules.modules, (std::vector<std::string>{"kit/base", "kit"}));
}

}  // namespace
}  // namespace tools::include_check
