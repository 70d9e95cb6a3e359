/*
 * Pins down the behaviour of a set that can change while it is being walked. A walk goes from the
 * newest member to the oldest, while List and the listeners get registration order. The fixture
 * owns the entities and the set merely refers to them, so a test can remove a member, or destroy
 * one that the set still holds. The parameterised cases change the set in the middle of a walk;
 * the other tests cover nested walks, change listeners, subscriptions and dead members.
 */
#include "core/dependency_management/entity_set.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/objects/tracked.h"

namespace {

using core::dependency_management::EntitySet;

// Derives from Tracked so that the set's references can tell when the entity has been destroyed.
struct Entity : engine::Tracked {
  explicit Entity(std::string n) : name(std::move(n)) {}
  std::string name;
};

using Set = EntitySet<Entity>;

// A few named entities and a set holding them in the order given.
class EntitySetTest : public ::testing::Test {
 protected:
  // A name already in use gives back the existing entity, as emplace does not replace it. Tests
  // can therefore call this again without invalidating references.
  Entity& Make(const std::string& name) {
    return *entities_.emplace(name, std::make_unique<Entity>(name)).first->second;
  }
  void Fill(const std::string& names) {
    for (char c : names) set_.Add(Make(std::string(1, c)));
  }
  Entity& Get(char name) { return *entities_.at(std::string(1, name)); }
  // Reads the name through each member, so it is meant for lists whose members are all alive.
  static std::string Names(const Set::Members& members) {
    std::string out;
    for (const auto& m : members) out += m->name;
    return out;
  }

  // Declared before the set, so the entities are destroyed after it.
  std::map<std::string, std::unique_ptr<Entity>> entities_;
  Set set_;
};

// One change made in the middle of a walk, with what should be visited and what should be left. An
// `at` that names no member, such as '-', leaves the set untouched.
struct WalkCase {
  const char* label;
  const char* members;
  char at;              // when the walk reaches this member...
  const char* removed;  // ...these members leave ("*" clears the set)
  const char* added;    // ...and these join
  const char* visited;
  const char* remaining;  // in registration order
};

class EntitySetWalkTest : public EntitySetTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EntitySetWalkTest, WalksNewestFirstWhileMembersComeAndGo) {
  const WalkCase& c = GetParam();
  Fill(c.members);
  // Creates the newcomers without adding them to the set, so that Get finds them once the walk
  // reaches its turning point.
  for (const char* a = c.added; *a != '\0'; ++a) Make(std::string(1, *a));
  std::string visited;
  for (const auto& member : set_) {
    ASSERT_TRUE(member.Alive());
    visited += member->name;
    // The member is noted as visited before anything changes, so one that removes itself still
    // counts.
    if (member->name[0] != c.at) continue;
    if (std::string(c.removed) == "*") {
      set_.Clear();
    } else {
      for (const char* r = c.removed; *r != '\0'; ++r) set_.Remove(Get(*r));
    }
    for (const char* a = c.added; *a != '\0'; ++a) set_.Add(Get(*a));
  }
  EXPECT_EQ(visited, c.visited);
  EXPECT_EQ(Names(set_.List()), c.remaining);
}

// In RemoveSeveralAtOnce the walk visits E, which removes E, D and C; the walk goes on at B, then
// A, giving "EBA" and leaving "AB". In RemoveAndAdd, X joins at the newest end, which the walk has
// already passed, so it is not visited. Clearing at D leaves nothing to go on to, hence "ED".
INSTANTIATE_TEST_SUITE_P(
    EntitySet, EntitySetWalkTest,
    ::testing::Values(WalkCase{"Untouched", "ABC", '-', "", "", "CBA", "ABC"},
                      WalkCase{"RemoveCurrent", "ABC", 'B', "B", "", "CBA", "AC"},
                      WalkCase{"RemoveUnvisited", "ABC", 'C', "A", "", "CB", "BC"},
                      WalkCase{"RemoveSeveralUnvisited", "ABCDE", 'D', "AB", "", "EDC", "CDE"},
                      WalkCase{"RemoveVisited", "ABCD", 'B', "DC", "", "DCBA", "AB"},
                      WalkCase{"RemoveSeveralAtOnce", "ABCDE", 'E', "EDC", "", "EBA", "AB"},
                      WalkCase{"RemoveAllButOne", "ABCD", 'D', "DCA", "", "DB", "B"},
                      WalkCase{"ClearMidWalk", "ABCDE", 'D', "*", "", "ED", ""},
                      WalkCase{"ClearAtLast", "ABC", 'A', "*", "", "CBA", ""},
                      WalkCase{"AddedAreNotVisited", "ABC", 'B', "", "XY", "CBA", "ABCXY"},
                      WalkCase{"RemoveAndAdd", "ABCD", 'C', "CD", "X", "DCBA", "ABX"}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return p.param.label; });

TEST_F(EntitySetTest, NestedWalkEndsTheOuterOne) {
  Fill("ABC");
  std::string visited;
  for (const auto& outer : set_) {
    visited += outer->name;
    for (const auto& inner : set_) visited += inner->name;
  }
  // The outer walk notes C, the inner one runs through C, B and A, and the outer one then finds
  // nothing left: "C" plus "CBA". Code that needs two full walks at once cannot nest them like
  // this.
  EXPECT_EQ(visited, "CCBA");
}

TEST_F(EntitySetTest, AddingTwiceOrRemovingAbsentChangesNothing) {
  Fill("AB");
  int calls = 0;
  set_.AddListener(Set::UpdateListener::Unique([&](const Set::Members&) { ++calls; }));
  // Adding a listener calls it at once, so the count starts over to cover only the changes below.
  calls = 0;
  set_.Add(Get('A'));
  EXPECT_FALSE(set_.Remove(Make("Z")));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(set_.Count(), 2);
  EXPECT_TRUE(set_.Remove(Get('A')));
  EXPECT_FALSE(set_.Contains(Get('A')));
  EXPECT_EQ(calls, 1);
}

TEST_F(EntitySetTest, ListenersHearEveryChangeWithAFreshArray) {
  Fill("AB");
  std::vector<std::string> heard;
  std::vector<Set::Members> kept;
  // Kept in a variable because removing or moving a listener later needs the same one again.
  const auto listener = Set::UpdateListener::Unique([&](const Set::Members& m) {
    heard.push_back(Names(m));
    kept.push_back(m);
  });
  set_.AddListener(listener);  // at once, in registration order
  set_.Add(Make("C"));
  set_.Remove(Get('A'));
  set_.Clear();
  set_.Clear();  // heard even when empty already
  EXPECT_EQ(heard, (std::vector<std::string>{"AB", "ABC", "BC", "", ""}));
  EXPECT_EQ(Names(kept[1]), "ABC");  // what a listener kept is its own

  // Adding the same listener again moves it to the end instead of doubling it.
  int other = 0;
  set_.AddListener(Set::UpdateListener::Unique([&](const Set::Members&) { ++other; }));
  set_.AddListener(listener);
  EXPECT_EQ(set_.ListenerCount(), 2u);
  // Drops whatever the repeated AddListener reported, so that anything heard from here on would
  // come after the removal.
  heard.clear();
  set_.RemoveListener(listener);
  set_.Add(Get('A'));
  EXPECT_TRUE(heard.empty());
  // One call on being added and one for A, which the earlier Clear had taken out, so adding it is
  // a real change. Moving the first listener did not call this one.
  EXPECT_EQ(other, 2);
}

TEST_F(EntitySetTest, ListenerErrorIsLoggedAndTheOthersStillHear) {
  engine::LogCapture log;
  // Accepts an empty set, so that adding it below succeeds and the first failure comes from a
  // change.
  const auto failing = Set::UpdateListener::Unique([](const Set::Members& m) {
    if (!m.empty()) throw std::runtime_error("listener failed");
  });
  set_.AddListener(failing);
  int later = 0;
  const engine::Subscription other = set_.Subscribe([&](const Set::Members&) { ++later; });
  EXPECT_NO_THROW(set_.Add(Make("A")));
  EXPECT_TRUE(set_.Contains(Get('A')));
  // One call on subscribing and one for A, although the listener ahead of it threw.
  EXPECT_EQ(later, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::kError,
                      "EntitySet listener raised an exception:\nlistener failed"),
            1);
  // The call made by adding a listener is not guarded.
  set_.RemoveListener(failing);
  // The set now holds A, so the immediate call throws, and the exception reaches the caller.
  EXPECT_THROW(set_.AddListener(failing), std::runtime_error);
}

TEST_F(EntitySetTest, SubscriptionRemovesItsListenerAndMayOutliveTheSet) {
  int calls = 0;
  // Declared outside the block so that it is still there when the set is destroyed.
  engine::Subscription outlives;
  {
    Set local;
    engine::Subscription sub = local.Subscribe([&](const Set::Members&) { ++calls; });
    EXPECT_EQ(calls, 1);
    sub.Reset();
    local.Add(Make("A"));
    EXPECT_EQ(calls, 1);
    outlives = local.Subscribe([&](const Set::Members&) { ++calls; });
  }
  outlives.Reset();  // the set is gone: nothing to do, nothing touched
  // One immediate call from each of the two subscriptions; the Add came after the first was reset
  // and before the second was made.
  EXPECT_EQ(calls, 2);
}

TEST_F(EntitySetTest, MemberThatDiedIsHeldDeadNeverDangling) {
  Fill("AB");
  // Destroys the entity without removing it from the set. The walk still yields its entry, so code
  // walking a set has to check Alive before using a member that may have died. B is newer and
  // comes first, hence true, then false.
  entities_.erase("A");
  std::vector<bool> alive;
  for (const auto& member : set_) alive.push_back(member.Alive());
  EXPECT_EQ(alive, (std::vector<bool>{true, false}));
}

}  // namespace
