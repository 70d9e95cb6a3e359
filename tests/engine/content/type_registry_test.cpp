#include "engine/content/type_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/content/content_path.h"
#include "tests/engine/content/content_test_types.h"

namespace {

using content_test::Counter;
using content_test::Mover;
using content_test::Spinner;

TEST(TypeRegistry, ListsComponentAndAssetTypesButNotRecords) {
  content_test::Registered types;
  EXPECT_EQ(types.registry.TypeNames(),
            (std::vector<std::string>{"Counter", "ItemDef", "Mover", "Spinner"}));
}

TEST(TypeRegistry, RefusesANameOrAClassTwice) {
  content_test::Registered types;
  EXPECT_THROW(types.registry.Component<Counter>("Counter"), std::logic_error);
  EXPECT_THROW(types.registry.Component<Counter>("Tally"), std::logic_error);
}

TEST(TypeRegistry, KnowsInheritanceWithoutInstances) {
  content_test::Registered types;
  const engine::TypeEntry* spinner = types.registry.FindComponent("Spinner");
  const engine::TypeEntry* mover = types.registry.FindComponent("Mover");
  ASSERT_NE(spinner, nullptr);
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(engine::EntryIs<Mover>(*spinner));
  EXPECT_TRUE(engine::EntryIs<engine::Component>(*spinner));
  EXPECT_FALSE(engine::EntryIs<Spinner>(*mover));
  EXPECT_FALSE(engine::EntryIs<Counter>(*spinner));
  EXPECT_TRUE(types.registry.Inherits(*spinner, *mover));
  EXPECT_FALSE(types.registry.Inherits(*mover, *spinner));
}

struct PathCase {
  const char* in;
  const char* normal;  // empty: refused
};

TEST(ContentPath, NormalizesInsideTheFolderAndRefusesTheRest) {
  const PathCase cases[] = {
      {"a/b.json", "a/b.json"},
      {"./a//b.json", "a/b.json"},
      {"a/../b.json", "b.json"},
      {"a\\b.json", "a/b.json"},
      {"../b.json", ""},
      {"a/../../b.json", ""},
      {"/etc/passwd", ""},
      {"C:/x.json", ""},
      {"", ""},
      {"a/..", ""},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_EQ(engine::NormalizeContentPath(c.in, problem), c.normal) << c.in;
    EXPECT_EQ(problem.empty(), std::string(c.normal) != "") << c.in;
  }
}

}  // namespace
