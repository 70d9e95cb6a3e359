/*
 * Loads two fixture folders, one sound and one with many faulty files, and checks what the library
 * makes of them. The sound folder is followed all the way: files become assets, templates and
 * scenes, and a World then builds the main scene, where fields, references and nesting are
 * compared. For the faulty folder a table lists the exact error lines of each file, and lookups of
 * those files must find nothing. Worlds work on the library's own scene list, so the library is
 * created before them.
 */
#include "engine/content/content_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "tests/engine/content/content_test_types.h"
#include "tests/support/content_errors.h"

namespace {

using content_test::Counter;
using content_test::ItemDef;
using content_test::Mover;
using content_test::Speed;
using content_test::Spinner;
using engine::ContentLibrary;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

std::string Fixture(const std::string& name) {
  return std::string(BISTRO_TEST_FIXTURES) + "/content/" + name;
}

std::vector<std::string> Lines(const ContentLibrary& library) {
  return test_support::ErrorLines(library);
}

class ValidContent : public ::testing::Test {
 protected:
  void LoadMainScene() {
    // The world has to know the scene list before an index means anything. The frame at the end
    // lets the load take effect before objects are looked up.
    world_.SetScenes(&library_.Scenes());
    world_.LoadScene(0);
    world_.Frame(1.0f / 60.0f);
  }
  // Throws on a missing object or component, because a reference can't be null; GoogleTest reports
  // the exception as a failure, with the path in its text.
  template <class T>
  T& ComponentAt(std::string_view path) {
    GameObject* object = world_.Find(path);
    if (object == nullptr) throw std::runtime_error("no object " + std::string(path));
    T* c = object->GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component on " + std::string(path));
    return *c;
  }

  // Built from top to bottom: the library reads the registry, and the world gets the prefs and
  // later a pointer to the library's scenes. Destruction runs the other way, so the world goes
  // first.
  content_test::Registered types_;
  ContentLibrary library_{types_.registry, Fixture("valid")};
  engine::MemoryPrefs prefs_;
  engine::World world_{engine::WorldOptions{&prefs_}};
};

TEST_F(ValidContent, LoadsEveryFileWithoutErrors) {
  EXPECT_THAT(Lines(library_), IsEmpty());
  EXPECT_EQ(library_.Assets().size(), 2u);
  ASSERT_EQ(library_.Scenes().SceneCount(), 2);
  EXPECT_EQ(library_.Scenes().SceneName(0), "main");
  EXPECT_EQ(library_.Scenes().IndexOf("empty"), 1);
  EXPECT_TRUE(library_.FindTemplate("templates/station.json"));
}

TEST_F(ValidContent, AssetsHaveTheirFieldsAndReferenceEachOther) {
  const auto coin = library_.FindAsset<ItemDef>("items/coin.json");
  const auto gold = library_.FindAssetByGuid<ItemDef>("gold-guid");
  ASSERT_TRUE(coin);
  ASSERT_TRUE(gold);
  EXPECT_EQ(coin->Guid(), "coin-guid");
  EXPECT_EQ(coin->Name(), "coin");
  EXPECT_EQ(coin->price, 5);
  EXPECT_EQ(coin->title, "Coin");
  // Coin and gold point at each other, so reading order alone can't satisfy both references.
  // Comparing pointers shows that the lookups and the references lead to the same objects.
  EXPECT_EQ(coin->upgrade.Get(), gold.Get());
  EXPECT_EQ(gold->upgrade.Get(), coin.Get());
  EXPECT_EQ(gold->spawn.Get(), library_.FindTemplate("templates/station.json").Get());
  // Another type, or a path that leaves the folder, finds nothing.
  EXPECT_FALSE(library_.FindAsset<Mover>("items/coin.json"));
  // From the `valid` folder this path leads back to the very same file, yet it is refused for
  // stepping outside on the way.
  EXPECT_FALSE(library_.FindAsset("../valid/items/coin.json"));
}

TEST_F(ValidContent, StartAssetsCallsEachHookOnce) {
  library_.StartAssets(prefs_, &world_);
  // The second call must change nothing: `loadedCalls` stays at 1. The price keys in the prefs
  // show that the hooks were handed this store.
  library_.StartAssets(prefs_, &world_);
  const auto coin = library_.FindAsset<ItemDef>("items/coin.json");
  EXPECT_EQ(coin->loadedCalls, 1);
  EXPECT_EQ(prefs_.GetInt("price_coin-guid", 0), 5);
  EXPECT_EQ(prefs_.GetInt("price_gold-guid", 0), 50);
}

TEST_F(ValidContent, SceneObjectsHaveTheirTransformsAndNesting) {
  LoadMainScene();
  GameObject* root = world_.Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Tf().LocalPosition(), engine::Vec3(1, 2, 3));
  EXPECT_NEAR(root->Tf().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(root->Tf().LocalScale(), engine::Vec3(2, 2, 2));
  EXPECT_EQ(root->Layer(), 5);
  ASSERT_NE(world_.Find("Root/Hub"), nullptr);
  EXPECT_EQ(world_.Find("Root/Hub")->Parent(), root);
  // Positions are local: Wheel reads (0, 1, 0) although its parent Left stands at x = -2.
  EXPECT_EQ(world_.Find("Left")->Tf().LocalPosition(), engine::Vec3(-2, 0, 0));
  EXPECT_EQ(world_.Find("Left/Wheel")->Tf().LocalPosition(), engine::Vec3(0, 1, 0));
  // Overrides of an instance: inactive, and one more child after the template's own.
  GameObject* right = world_.Find("Right");
  EXPECT_FALSE(right->ActiveSelf());
  ASSERT_EQ(right->ChildCount(), 2u);
  EXPECT_EQ(right->Child(1).Name(), "Extra");
}

TEST_F(ValidContent, ComponentsHaveTheirFieldsBeforeCreation) {
  LoadMainScene();
  const Spinner& hub = ComponentAt<Spinner>("Root/Hub");
  EXPECT_EQ(hub.mode, Speed::kFast);
  EXPECT_EQ(hub.axis, engine::Vec3(0, 1, 0));
  // The tilt is held as a quaternion, so it is turned back into angles and compared with a
  // tolerance.
  EXPECT_NEAR(engine::QuatToEuler(hub.tilt).x, 30.0f, 1e-3f);
  EXPECT_EQ(hub.tint, engine::kColorRed);
  ASSERT_EQ(hub.rows.size(), 2u);
  EXPECT_EQ(hub.rows[1].level, 2);
  EXPECT_FLOAT_EQ(hub.rows[1].cooldown, 0.25f);
  EXPECT_EQ(hub.limit, 7);
  EXPECT_FLOAT_EQ(hub.speed, 1.0f);  // left out: the constructor's value
  EXPECT_EQ(hub.item.Get(), library_.FindAsset("items/gold.json").Get());
  EXPECT_EQ(hub.spawn.Get(), library_.FindTemplate("templates/station.json").Get());
  // Set before OnCreate ran.
  EXPECT_FLOAT_EQ(ComponentAt<Spinner>("Left/Wheel").speedAtCreate, 2.5f);
  EXPECT_FALSE(ComponentAt<Counter>("Root/Hub").Enabled());
}

TEST_F(ValidContent, ReferencesResolveToObjectsOfTheSameScene) {
  LoadMainScene();
  const Spinner& hub = ComponentAt<Spinner>("Root/Hub");
  // References are compared by address, so an equal-looking object from another instance would
  // fail.
  EXPECT_EQ(hub.target.Get(), world_.Find("Left"));
  EXPECT_EQ(hub.partner.Get(), &ComponentAt<Spinner>("Left/Wheel"));
  // A reference without "component" takes the first component of the field's class.
  EXPECT_EQ(hub.mover.Get(), &ComponentAt<Spinner>("Right/Wheel"));
  EXPECT_EQ(ComponentAt<Counter>("Root/Hub").spinner.Get(), &hub);
}

TEST_F(ValidContent, TemplateInstancesAreIndependent) {
  LoadMainScene();
  // Each instance's internal reference points into its own copy.
  EXPECT_EQ(ComponentAt<Counter>("Left").spinner.Get(), &ComponentAt<Spinner>("Left/Wheel"));
  EXPECT_EQ(ComponentAt<Counter>("Right").spinner.Get(), &ComponentAt<Spinner>("Right/Wheel"));

  // Both copies come from one template. If its internal reference led to one fixed object, a and b
  // would share a wheel.
  const auto station = library_.FindTemplate("templates/station.json");
  GameObject& a = world_.Instantiate(*station);
  GameObject& b = world_.Instantiate(*station);
  Spinner* wheelA = a.FindChild("Wheel")->GetComponent<Spinner>();
  Spinner* wheelB = b.FindChild("Wheel")->GetComponent<Spinner>();
  ASSERT_NE(wheelA, wheelB);
  EXPECT_EQ(a.GetComponent<Counter>()->spinner.Get(), wheelA);
  EXPECT_EQ(b.GetComponent<Counter>()->spinner.Get(), wheelB);
  // Writing to one copy must leave the other at 2.5, the value it was created with.
  wheelA->speed = 9.0f;
  EXPECT_FLOAT_EQ(wheelB->speed, 2.5f);
  // Both share the one asset.
  EXPECT_EQ(wheelA->item.Get(), wheelB->item.Get());
  EXPECT_EQ(station->Name(), "station");
}

// One faulty file, named relative to the content folder, with the full text of each error it must
// cause.
struct BadCase {
  std::string file;
  std::vector<std::string> lines;
};
// GoogleTest finds this overload through the argument's namespace and prints the file name in
// place of the whole struct.
void PrintTo(const BadCase& c, std::ostream* out) {
  *out << c.file;
}

// The library is only read, so one load serves all cases of a suite. Static members hold it, since
// GoogleTest makes a new fixture object for each test.
class BadContent : public ::testing::TestWithParam<BadCase> {
 protected:
  static void SetUpTestSuite() {
    types_ = new content_test::Registered();
    library_ = new ContentLibrary(types_->registry, Fixture("bad"));
  }
  static void TearDownTestSuite() {
    // The library goes first because it was built on the registry in `types_`.
    delete library_;
    delete types_;
  }
  static content_test::Registered* types_;
  static ContentLibrary* library_;
};
content_test::Registered* BadContent::types_ = nullptr;
ContentLibrary* BadContent::library_ = nullptr;

// Filters the shared error list by file, so each case sees only its own lines.
std::vector<std::string> LinesOf(const ContentLibrary& library, const std::string& file) {
  std::vector<std::string> lines;
  for (const auto& e : library.Errors()) {
    if (e.file == file) lines.push_back(e.ToString());
  }
  return lines;
}

TEST_P(BadContent, ReportsTheExactProblemAndLeavesTheFileOut) {
  const BadCase& c = GetParam();
  // The order of errors within a file is left open, but a missing, extra or reworded line fails.
  EXPECT_THAT(LinesOf(*library_, c.file), UnorderedElementsAreArray(c.lines));
  EXPECT_FALSE(library_->FindTemplate(c.file));
  EXPECT_FALSE(library_->FindAsset(c.file));
}

const BadCase kBadCases[] = {
    {"unknown_type.json",
     {R"(unknown_type.json: components/0/type: unknown component type "Nope")"}},
    {"unknown_field.json",
     {R"(unknown_field.json: components/0/speeed: Spinner has no field "speeed")"}},
    {"unknown_key.json", {R"(unknown_key.json: colour: unknown key "colour")"}},
    {"wrong_kind.json",
     {"wrong_kind.json: objects/0/components/0/speed: expected a number, got a string"}},
    {"not_integer.json", {"not_integer.json: components/0/limit: expected an integer, got 1.5"}},
    {"short_vector.json",
     {"short_vector.json: components/0/axis: expected an array of 3 numbers, got [1,2]"}},
    {"bad_enum.json",
     {R"(bad_enum.json: components/0/mode: "Medium" is not a value of Speed (Slow, Fast))"}},
    {"missing_required.json",
     {"missing_required.json: components/0/rows/0/level: required field of Row is missing"}},
    {"dangling_ref.json", {R"(dangling_ref.json: components/0/target: no object "A/Missing")"}},
    {"dangling_component.json",
     {R"(dangling_component.json: components/0/spinner: object "A/B" has no Spinner component)"}},
    {"items/dangling_asset.json",
     {R"(items/dangling_asset.json: upgrade: no asset "items/none.json")"}},
    {"items/missing_guid.json", {R"(items/missing_guid.json: an asset needs a "guid")"}},
    {"items/unknown_asset_type.json",
     {R"(items/unknown_asset_type.json: type: unknown asset type "Gadget")"}},
    {"path_escape.json",
     {R"(path_escape.json: components/0/spawn: path "../valid/templates/station.json" leaves the content folder)"}},
    {"absolute_path.json",
     {R"(absolute_path.json: components/0/item: path "/etc/passwd" is absolute; content paths are relative to the content folder)"}},
    {"bad_json.json",
     {"bad_json.json: line 1, column 14: syntax error while parsing object key - unexpected ','; "
      "expected string literal"}},
    {"repeated_key.json",
     {R"(repeated_key.json: components/1/speed: key "speed" appears twice; the last one counts)"}},
    {"number_overflow.json", {"number_overflow.json: number overflow parsing '248e0416'"}},
    {"too_deep.json", {"too_deep.json: line 1, column 154: nested deeper than 128 levels"}},
    {"uses_bad.json",
     {R"(uses_bad.json: objects/0/template: template "unknown_type.json" has errors)"}},
    {"self_instance.json",
     {R"(self_instance.json: children/0/template: template "self_instance.json" instantiates itself)"}},
    {"uses_bad_asset.json",
     {R"(uses_bad_asset.json: components/0/item: asset "items/dangling_asset.json" has errors)"}},
    {"multi.json",
     {R"(multi.json: components/0/speed: expected a number, got true)",
      R"(multi.json: components/0/limit: expected an integer, got a string)",
      R"(multi.json: components/1/type: unknown component type "Missing")",
      R"(multi.json: children/0: an object needs a "name")",
      R"(multi.json: children/0/active: expected true or false, got an integer)"}},
    {"build.json", {R"(build.json: 0: no scene "missing.json")"}},
};

INSTANTIATE_TEST_SUITE_P(Files, BadContent, ::testing::ValuesIn(kBadCases));

// A TEST_F on a parameterised fixture has no parameter, so GetParam() must not be called here.
TEST_F(BadContent, NothingElseIsReportedAndSoundFilesStillLoad) {
  std::size_t expected = 0;
  // Adds up the lines of the whole table; a faulty file without its row, or a follow-up error in a
  // sound file, makes the totals differ.
  for (const auto& c : kBadCases) expected += c.lines.size();
  EXPECT_EQ(library_->Errors().size(), expected) << ::testing::PrintToString(Lines(*library_));
  EXPECT_TRUE(library_->FindTemplate("good.json"));
}

TEST_F(BadContent, ABrokenBuildEntryKeepsTheIndicesOfTheOthers) {
  engine::MemoryPrefs prefs;
  engine::World world(engine::WorldOptions{&prefs, nullptr, &library_->Scenes()});
  // Two entries although the first is broken: dropping it would move the good scene from index 1
  // to 0.
  ASSERT_EQ(library_->Scenes().SceneCount(), 2);
  engine::LogCapture log;
  auto failed = world.LoadScene(0);
  world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(failed->failed);
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError, "Scene 0 failed to load"), 1);
  auto loaded = world.LoadScene(1);
  world.Frame(1.0f / 60.0f);
  EXPECT_FALSE(loaded->failed);
  EXPECT_NE(world.Find("Good"), nullptr);
}

TEST(ContentLibrary, AMissingFolderIsOneError) {
  content_test::Registered types;
  ContentLibrary library(types.registry, Fixture("no_such_folder"));
  // Asserted before Errors()[0] is read; it also shows that the missing folder brings no follow-up
  // errors.
  ASSERT_EQ(library.Errors().size(), 1u);
  EXPECT_EQ(library.Errors()[0].problem, "no such content folder");
  EXPECT_EQ(library.Scenes().SceneCount(), 0);
}

}  // namespace
