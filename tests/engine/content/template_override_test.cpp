/*
 * Tests how a scene changes an instance of a template: field values by component name, parts by
 * their path below the instance, and added components and children. TemplateOverrides::Load writes
 * one fixed station template beside the test's scene, builds a library and runs the scene in a
 * world for one frame; At and All then look up the results. BadOverrides and the ObjectOverrides
 * tests centre on the library's exact error lines, because a scene with errors cannot be built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "tests/engine/content/content_test_types.h"
#include "tests/support/content_errors.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using content_test::Counter;
using content_test::Mover;
using content_test::Speed;
using content_test::Spinner;
using engine::ContentLibrary;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A template with two parts and its own references: the hand points at the arm above it
// and the root at its hand, all relative, so every instance points at its own parts.
constexpr const char* kStationTemplate = R"({
  "name": "Station",
  "components": [
    {"type": "Spinner", "speed": 2, "mode": "Fast", "target": {"ref": "./Arm/Hand"}},
    {"type": "Mover", "speed": 1},
    {"type": "Mover", "speed": 3}
  ],
  "children": [
    {"name": "Arm", "children": [
      {"name": "Hand", "position": [0, 1, 0], "components": [
        {"type": "Spinner", "target": {"ref": ".."}, "partner": {"ref": "../..", "component": "Spinner"}}
      ]}
    ]}
  ]
})";

using ContentFiles = std::map<std::string, std::string>;

// A content folder written for one test and removed after it.
class ScratchContent {
 public:
  // Names may hold subfolders, so the parent is made first; for a plain name that is the folder
  // itself. build.json is written last and lists the scene alone, so a template beside it is
  // content but not a scene, and scene.json has index 0.
  explicit ScratchContent(const ContentFiles& files) {
    for (const auto& [file, text] : files) {
      fs::create_directories((Dir() / file).parent_path());
      std::ofstream(Dir() / file) << text;
    }
    std::ofstream(Dir() / "build.json") << R"(["scene.json"])";
  }
  const fs::path& Dir() const { return scratch_.Path(); }

 private:
  test_support::ScratchDir scratch_;
};

std::vector<std::string> OverrideErrorLines(const ContentLibrary& library) {
  return test_support::ErrorLines(library);
}

class TemplateOverrides : public ::testing::Test {
 protected:
  // Loads `scene` beside the station template and builds it.
  void Load(const std::string& scene) {
    folder_ = std::make_unique<ScratchContent>(
        ContentFiles{{"station.json", kStationTemplate}, {"scene.json", scene}});
    library_ = std::make_unique<ContentLibrary>(types_.registry, folder_->Dir());
    // Shows a mistake in the test's own JSON as an error line, before the lookups can fail for
    // lack of a scene.
    ASSERT_THAT(OverrideErrorLines(*library_), IsEmpty());
    world_.SetScenes(&library_->Scenes());
    world_.LoadScene(0);
    world_.Frame(1.0f / 60.0f);
  }
  GameObject& At(std::string_view path) {
    GameObject* object = world_.Find(path);
    if (object == nullptr) throw std::runtime_error("no object " + std::string(path));
    return *object;
  }
  // Collects components in the order they sit on the object. dynamic_cast lets a derived type
  // count as well: All<Mover> on the station gives its Spinner, then the two Movers.
  template <class T>
  std::vector<T*> All(std::string_view path) {
    std::vector<T*> out;
    GameObject& object = At(path);
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      if (auto* c = dynamic_cast<T*>(&object.ComponentAt(i))) out.push_back(c);
    }
    return out;
  }

  content_test::Registered types_;
  std::unique_ptr<ScratchContent> folder_;
  std::unique_ptr<ContentLibrary> library_;
  engine::MemoryPrefs prefs_;
  // Being declared last, it is destroyed first, while the prefs and the scenes it was given still
  // exist.
  engine::World world_{engine::WorldOptions{&prefs_}};
};

TEST_F(TemplateOverrides, AnInstanceChangesOnlyTheFieldsItNamesOfItsOwnComponents) {
  Load(R"({"objects": [
    {"template": "station.json", "name": "A",
     "components": {"Spinner": {"speed": 5}, "Mover#1": {"speed": 9, "enabled": false}}},
    {"template": "station.json", "name": "B"}
  ]})");
  const Spinner& a = *At("A").GetComponent<Spinner>();
  EXPECT_EQ(a.speed, 5.0f);
  EXPECT_EQ(a.mode, Speed::kFast);   // kept from the template
  EXPECT_EQ(a.speedAtCreate, 5.0f);  // set before the object came alive
  EXPECT_EQ(At("B").GetComponent<Spinner>()->speed, 2.0f);
  // "Mover" alone names the first of them; Spinner is a Mover too but not one by name.
  const std::vector<Mover*> movers = All<Mover>("A");
  // Index 0 is the Spinner. Overrides count by exact type name from 0, so Mover#1 is the second
  // Mover, at index 2 here, and its speed goes from 3 to 9 while the first keeps 1.
  ASSERT_EQ(movers.size(), 3u);
  EXPECT_EQ(movers[1]->speed, 1.0f);
  EXPECT_EQ(movers[2]->speed, 9.0f);
  EXPECT_FALSE(movers[2]->Enabled());
  EXPECT_TRUE(All<Mover>("B")[2]->Enabled());
  EXPECT_EQ(All<Mover>("B")[2]->speed, 3.0f);
}

// An object under components changes what is there, an array adds to it. Keys are paths in the
// template's own names, so Arm/Hand still finds the hand that the same entry renames, while the
// reference ./Claw has to use the new name. The key "." stands for the instance itself.
TEST_F(TemplateOverrides, PartsAreChangedAndAddedToByTheirPathBelowTheInstance) {
  Load(R"({"objects": [
    {"template": "station.json", "name": "A",
     "children": {
       "Arm/Hand": {"position": [4, 5, 6], "name": "Claw",
                    "components": {"Spinner": {"mode": "Fast", "speed": 7}}},
       "Arm": {"components": [{"type": "Counter", "spinner": {"ref": "./Claw", "component": "Spinner"}}],
               "children": [{"name": "Wrist"}]},
       ".": {"children": [{"name": "Extra"}]}
     }},
    {"template": "station.json", "name": "B"}
  ]})");
  GameObject& claw = At("A/Arm/Claw");
  EXPECT_EQ(claw.Tf().LocalPosition(), engine::Vec3(4, 5, 6));
  EXPECT_EQ(claw.GetComponent<Spinner>()->mode, Speed::kFast);
  EXPECT_EQ(claw.GetComponent<Spinner>()->speed, 7.0f);
  EXPECT_EQ(At("A/Arm").GetComponent<Counter>()->spinner.Get(), claw.GetComponent<Spinner>());
  EXPECT_NE(world_.Find("A/Arm/Wrist"), nullptr);
  EXPECT_NE(world_.Find("A/Extra"), nullptr);
  // The other instance keeps the template's parts as they are.
  EXPECT_EQ(At("B/Arm/Hand").Tf().LocalPosition(), engine::Vec3(0, 1, 0));
  EXPECT_EQ(At("B/Arm/Hand").GetComponent<Spinner>()->mode, Speed::kSlow);
  EXPECT_EQ(world_.Find("B/Extra"), nullptr);
  EXPECT_EQ(At("B/Arm").GetComponent<Counter>(), nullptr);
}

TEST_F(TemplateOverrides, RelativeReferencesInATemplatePointAtEachInstancesOwnParts) {
  Load(R"({"objects": [
    {"template": "station.json", "name": "A"},
    {"template": "station.json", "name": "B"}
  ]})");
  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    GameObject& root = At(name);
    GameObject& hand = At(std::string(name) + "/Arm/Hand");
    // From the root, ./Arm/Hand goes down; from the hand, .. is Arm and ../.. is the root, where
    // the component key picks the Spinner. With two instances, a handle resolved just once for the
    // template would point into the wrong one.
    EXPECT_EQ(root.GetComponent<Spinner>()->target.Get(), &hand);
    EXPECT_EQ(hand.GetComponent<Spinner>()->target.Get(), &At(std::string(name) + "/Arm"));
    EXPECT_EQ(hand.GetComponent<Spinner>()->partner.Get(), root.GetComponent<Spinner>());
  }
}

// The plain name Other finds the root object of that name, while a path with dots starts at the
// object that holds the field. From the hand, ../../../Other climbs to Arm, to A and to the roots,
// then goes down to Other.
TEST_F(TemplateOverrides, ReferencesAnInstanceSetStartAtTheObjectTheyAreSetOn) {
  Load(R"({"objects": [
    {"name": "Other", "components": [{"type": "Mover"}]},
    {"template": "station.json", "name": "A",
     "components": {"Spinner": {"target": {"ref": "Other"}, "mover": {"ref": "Other", "component": "Mover"}}},
     "children": {"Arm/Hand": {"components": {"Spinner": {"target": {"ref": "../../../Other"}}}}}},
    {"name": "Plain", "components": [{"type": "Spinner", "target": {"ref": "../A/Arm"}}]}
  ]})");
  EXPECT_EQ(At("A").GetComponent<Spinner>()->target.Get(), &At("Other"));
  EXPECT_EQ(At("A").GetComponent<Spinner>()->mover.Get(), At("Other").GetComponent<Mover>());
  // Up from a root is among the file's roots.
  EXPECT_EQ(At("A/Arm/Hand").GetComponent<Spinner>()->target.Get(), &At("Other"));
  EXPECT_EQ(At("Plain").GetComponent<Spinner>()->target.Get(), &At("A/Arm"));
}

struct BadOverride {
  const char* what;
  const char* instance;  // the keys after "template"
  const char* line;
};

class BadOverrides : public ::testing::TestWithParam<BadOverride> {};

// The row's keys are pasted into an otherwise valid instance, so the one line must name the
// override and nothing else may be reported. Building the scene regardless has to throw, not give
// a half-changed object.
TEST_P(BadOverrides, NameTheTargetAndLeaveTheSceneOut) {
  const BadOverride& c = GetParam();
  content_test::Registered types;
  const ScratchContent folder(ContentFiles{
      {"station.json", kStationTemplate},
      {"scene.json",
       std::string(R"({"objects": [{"template": "station.json", )") + c.instance + "}]}"}});
  const ContentLibrary library(types.registry, folder.Dir());
  EXPECT_THAT(OverrideErrorLines(library), ElementsAre(c.line)) << c.what;
  engine::MemoryPrefs prefs;
  engine::World world{engine::WorldOptions{&prefs}};
  EXPECT_THROW(library.Scenes().BuildScene(0, world), std::runtime_error);
}

// The station has two Movers, so Mover#1 is the last that exists and Mover#2 finds nothing; its
// Spinner is not counted. A misspelt type (Spiner) gets another message than a known type the
// object lacks (Counter). In the last row, one .. from the instance reaches the file's roots and
// the second has nowhere to go.
const BadOverride kBadOverrides[] = {
    {"a component the object lacks", R"("components": {"Counter": {"spinner": null}})",
     R"(scene.json: objects/0/components/Counter: no component "Counter" on "Station" to override)"},
    {"one more of a kind than there is", R"("components": {"Mover#2": {"speed": 1}})",
     R"(scene.json: objects/0/components/Mover#2: no component "Mover#2" on "Station" to override)"},
    {"a type nobody registered", R"("components": {"Spiner": {"speed": 1}})",
     R"(scene.json: objects/0/components/Spiner: unknown component type "Spiner")"},
    {"an index that is no number", R"("components": {"Mover#x": {"speed": 1}})",
     R"(scene.json: objects/0/components/Mover#x: expected a component type, or "Type#n" for the n-th of its kind)"},
    {"a field the type lacks", R"("components": {"Spinner": {"speeed": 1}})",
     R"(scene.json: objects/0/components/Spinner/speeed: Spinner has no field "speeed")"},
    {"a part that is not there", R"("children": {"Arm/Foot": {"active": false}})",
     R"(scene.json: objects/0/children/Arm/Foot: no object "Arm/Foot" in "Station" to override)"},
    {"a path out of the instance", R"("children": {"../Arm": {"active": false}})",
     R"(scene.json: objects/0/children/../Arm: no object "../Arm" in "Station" to override)"},
    {"a template key inside a part", R"("children": {"Arm": {"template": "station.json"}})",
     R"(scene.json: objects/0/children/Arm/template: unknown key "template")"},
    {"a reference relative to the part",
     R"("children": {"Arm": {"components": [{"type": "Counter", "spinner": {"ref": "./Hand/Nail"}}]}})",
     R"(scene.json: objects/0/children/Arm/components/0/spinner: no object "./Hand/Nail")"},
    {"a reference above the file's roots",
     R"("components": {"Spinner": {"target": {"ref": "../.."}}})",
     R"(scene.json: objects/0/components/Spinner/target: no object "../..")"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadOverrides, ::testing::ValuesIn(kBadOverrides));

// The keyed form needs a template to change; an object written out in full has to list its
// components in an array, even when the key is a registered type.
TEST(ObjectOverrides, OnlyInstancesMayNameComponentsAndChildrenByKey) {
  content_test::Registered types;
  const ScratchContent folder(ContentFiles{
      {"scene.json", R"({"objects": [{"name": "A", "components": {"Mover": {"speed": 1}}}]})"}});
  const ContentLibrary library(types.registry, folder.Dir());
  EXPECT_THAT(OverrideErrorLines(library),
              ElementsAre("scene.json: objects/0/components: expected an array of components, got "
                          "an object"));
}

// The scene does have a root called Up, yet the reference is refused, because a template's
// references are resolved within the template. The scene then gets a second error for using a
// template that has errors.
TEST(ObjectOverrides, ARelativeReferenceInATemplateCannotLeaveIt) {
  content_test::Registered types;
  const ScratchContent folder(ContentFiles{
      {"lone.json",
       R"({"name": "Lone", "components": [{"type": "Spinner", "target": {"ref": "../Up"}}]})"},
      {"scene.json", R"({"objects": [{"name": "Up"}, {"template": "lone.json"}]})"}});
  const ContentLibrary library(types.registry, folder.Dir());
  EXPECT_THAT(OverrideErrorLines(library),
              ElementsAre(R"(lone.json: components/0/target: no object "../Up")",
                          R"(scene.json: objects/1/template: template "lone.json" has errors)"));
}

}  // namespace
