/*
 * Checks that loading content reports names which do not exist on the objects around them:
 * properties missing from the nearest view model, and animator parameters or states missing from a
 * controller. Each case is a small set of JSON files; the test writes them to a scratch folder,
 * opens a content library on it and compares the error lines with the expected ones. The registry
 * has to know the engine, core and test types first, since the scenes name components by type. The
 * helpers wrap a fragment so that cases show only the part that matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/mvvm/a_view_model.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "tests/support/content_errors.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;

// A view model of its own, so that "nearest wins" has two kinds to tell apart.
class TestPanel : public core::mvvm::AViewModel {
 public:
  // Only `Open` is added here, not `Value`, so a binding to `Value` below a panel must fail even
  // when a toggle further up has it.
  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Open", &TestPanel::Open);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
  core::mvvm::ObservableData<bool> Open;
};

struct BindingCheckCase {
  // Printed with a failure to tell which case it was.
  const char* what;
  std::map<std::string, std::string> files;  // besides build.json, which lists scene.json
  // The complete expected report in order; empty means that loading must give no errors.
  std::vector<std::string> lines;
};

class BindingChecks : public ::testing::TestWithParam<BindingCheckCase> {
 protected:
  // Runs anew for each case, because every parameterised test gets its own fixture. The name given
  // for `TestPanel` is the one scenes use as `type`.
  BindingChecks() {
    engine::RegisterEngineTypes(registry_);
    core::RegisterCoreTypes(registry_);
    registry_.Component<TestPanel>("TestPanel");
  }
  engine::TypeRegistry registry_;
};

TEST_P(BindingChecks, ReportEveryNameTheObjectsAroundDoNotHave) {
  const BindingCheckCase& c = GetParam();
  const test_support::ScratchDir scratch;
  const fs::path& dir = scratch.Path();
  for (const auto& [file, text] : c.files) {
    // An output stream does not create folders, so a case may name a file in a subfolder only
    // because of this.
    fs::create_directories((dir / file).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library reads it.
    std::ofstream(dir / file) << text;
  }
  // Written after the case's files, so a build.json listed in a case would be overwritten.
  std::ofstream(dir / "build.json") << R"(["scene.json"])";
  std::vector<std::string> lines;
  {
    // The library lives only in this block; the lines are strings of their own and outlast it.
    const engine::ContentLibrary library(registry_, dir);
    lines = test_support::ErrorLines(library);
  }
  // Order and number both count: a report that is missing, extra or made twice fails the case.
  EXPECT_THAT(lines, ElementsAreArray(c.lines)) << c.what;
}

// A toggle (a view model with "Value") above a part that binds `property`.
std::string SceneUnderToggle(const std::string& part) {
  // `part` is pasted into the array as it stands, so it may hold several objects separated by
  // commas. The first of them is always found at objects/0/children/0 in the expected lines.
  return R"({"objects": [{"name": "Toggle", "components": [{"type": "ModelBoolSettingToggle"}],
    "children": [)" +
         part + "]}]}";
}

// One component, not a whole object: cases put it first in a component list, which makes the
// binding after it components/1. It has no errors of its own, so a report can come only from the
// binding.
constexpr const char* kAnimatorWithHolding = R"({"type": "Animator", "controller": {
  "parameters": [{"name": "Holding", "type": "Bool"}],
  "layers": [{"states": [{"name": "Idle"}, {"name": "Run"}], "defaultState": "Idle",
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Holding"}]}]}]}})";

// An expected line gives the file, the path inside its JSON and the message, with the object's
// path where the name stands in a scene. A template's own typo is reported against the template,
// and once even though it is placed twice; a typo written by an instance is reported against the
// scene. The search stops at the nearest view model, and one on the same object counts even if
// listed after the binding. With no view model above, nothing is reported, while a missing
// animator is an error.
const BindingCheckCase kBindingCheckCases[] = {
    {"a property the view model has",
     {{"scene.json",
       SceneUnderToggle(
           R"({"name": "On", "components": [{"type": "BindActive", "property": "Value"}]})")}},
     {}},
    {"a typo",
     {{"scene.json",
       SceneUnderToggle(
           R"({"name": "On", "components": [{"type": "BindActive", "property": "Valeu"}]})")}},
     {R"(scene.json: objects/0/children/0/components/0/property: no property "Valeu" on ModelBoolSettingToggle of "Toggle")"}},
    {"the nearest view model is the one that counts",
     {{"scene.json",
       SceneUnderToggle(R"({"name": "Panel", "components": [{"type": "TestPanel"}], "children": [
        {"name": "On", "components": [{"type": "BindActive", "property": "Value"}]},
        {"name": "Shut", "components": [{"type": "BindActive", "property": "Open", "invert": true}]}]})")}},
     {R"(scene.json: objects/0/children/0/children/0/components/0/property: no property "Value" on TestPanel of "Toggle/Panel")"}},
    {"a view model on the binding's own object",
     {{"scene.json", R"({"objects": [{"name": "Panel", "components": [
        {"type": "BindActive", "property": "Opened"}, {"type": "TestPanel"}]}]})"}},
     {R"(scene.json: objects/0/components/0/property: no property "Opened" on TestPanel of "Panel")"}},
    {"no view model in content: one made at run time may come",
     {{"scene.json",
       R"({"objects": [{"name": "On", "components": [{"type": "BindActive", "property": "Anything"}]}]})"}},
     {}},
    {"a template's typo, found where the template is placed under a view model",
     {{"on.json", R"({"name": "On", "components": [{"type": "BindActive", "property": "Valeu"}]})"},
      {"scene.json",
       SceneUnderToggle(R"({"template": "on.json"}, {"template": "on.json", "name": "Again"})")}},
     {R"(on.json: components/0/property: no property "Valeu" on ModelBoolSettingToggle)"}},
    {"a typo an instance writes into a template",
     {{"on.json", R"({"name": "On", "components": [{"type": "BindActive", "property": "Value"}]})"},
      {"scene.json",
       SceneUnderToggle(
           R"({"template": "on.json", "components": {"BindActive": {"property": "Vaule"}}})")}},
     {R"(scene.json: objects/0/children/0/components/BindActive/property: no property "Vaule" on ModelBoolSettingToggle of "Toggle")"}},
    {"animator names that are there",
     {{"scene.json",
       SceneUnderToggle(
           std::string(R"({"name": "Body", "components": [)") + kAnimatorWithHolding +
           R"(, {"type": "BindAnimatorBindBool", "property": "Value", "parameter": "Holding"}]})")}},
     {}},
    {"an animator parameter typo",
     {{"scene.json",
       SceneUnderToggle(
           std::string(R"({"name": "Body", "components": [)") + kAnimatorWithHolding +
           R"(, {"type": "BindAnimatorBindBool", "property": "Value", "parameter": "Holdng"}]})")}},
     {R"(scene.json: objects/0/children/0/components/1/parameter: no parameter "Holdng" on the Animator of "Toggle/Body")"}},
    {"an animator parameter with no animator to have it",
     {{"scene.json", SceneUnderToggle(R"({"name": "Body", "components": [
        {"type": "BindAnimatorBindBool", "property": "Value", "parameter": "Holding"}]})")}},
     {R"(scene.json: objects/0/children/0/components/0/parameter: no Animator with a parameter "Holding")"}},
    {"the animator's own transitions name states and parameters it lacks",
     {{"scene.json",
       R"({"objects": [{"name": "Body", "components": [{"type": "Animator", "controller": {
        "parameters": [{"name": "Holding", "type": "Bool"}],
        "layers": [{"states": [{"name": "Idle"}], "defaultState": "Idel",
          "transitions": [{"from": "Idle", "to": "Runn", "conditions": [{"parameter": "Hold"}]}]}]}}]}]})"}},
     {R"(scene.json: objects/0/components/0/controller/layers/0/defaultState: no state "Idel" in layer 0 of the Animator)",
      R"(scene.json: objects/0/components/0/controller/layers/0/transitions/0/to: no state "Runn" in layer 0 of the Animator)",
      R"(scene.json: objects/0/components/0/controller/layers/0/transitions/0/conditions/0/parameter: no parameter "Hold" on the Animator)"}},
};

// Makes one test of each entry, so a new case needs only a new entry in the table.
INSTANTIATE_TEST_SUITE_P(Content, BindingChecks, ::testing::ValuesIn(kBindingCheckCases));

}  // namespace
