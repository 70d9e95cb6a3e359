#include "engine/world/world_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"
#include "engine/world/world_random.h"

// Named, so that nothing here meets another test's helpers in a batched build.
namespace world_state_test {

using engine::World;
using engine::WorldState;

std::vector<std::string>* gone = nullptr;

// State that notes when it goes. The later one reads the earlier one as it goes, and asks
// for state never made before.
struct First {
  int value = 0;
  ~First() { gone->push_back("First"); }
};
struct Third {
  ~Third() { gone->push_back("Third"); }
};
struct Second {
  WorldState* state = nullptr;
  ~Second() {
    gone->push_back("Second");
    if (state == nullptr) return;
    gone->push_back("saw " + std::to_string(state->Get<First>().value));
    state->Get<Third>();
  }
};

TEST(WorldStateTest, OneInstancePerTypeMadeOnFirstUseAndGoneNewestFirst) {
  std::vector<std::string> order;
  gone = &order;
  {
    WorldState state;
    EXPECT_EQ(state.Count(), 0u);
    state.Get<First>().value = 5;
    state.Get<Second>().state = &state;
    EXPECT_EQ(state.Get<First>().value, 5);
    EXPECT_EQ(&state.Get<First>(), &state.Get<First>());
    EXPECT_EQ(state.Count(), 2u);

    WorldState other;
    EXPECT_EQ(other.Get<First>().value, 0);  // its own
    other.Clear();
    EXPECT_EQ(order, (std::vector<std::string>{"First"}));
    order.clear();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Second", "saw 5", "Third", "First"}));
  gone = nullptr;
}

std::vector<std::uint32_t> Draw(engine::Random& r, int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
  return out;
}

TEST(WorldStateTest, SeedingMakesBothGeneratorsRepeatableAndDistinct) {
  WorldState state;
  state.SeedRandoms(1234);
  const auto global = Draw(state.GlobalRandom(), 50);
  const auto pick = Draw(state.PickRandom(), 50);
  EXPECT_NE(global, pick);
  state.SeedRandoms(1234);
  EXPECT_EQ(Draw(state.GlobalRandom(), 50), global);
  EXPECT_EQ(Draw(state.PickRandom(), 50), pick);
  // Drawing from one game's generators leaves another's where they were.
  WorldState other;
  other.SeedRandoms(1234);
  EXPECT_EQ(Draw(other.GlobalRandom(), 50), global);
}

std::vector<World*>* seen = nullptr;

// Notes which world is current when its steps run.
class WhereAmI : public engine::Component {
 protected:
  void OnCreate() override { seen->push_back(World::CurrentOrNull()); }
  void OnUpdate() override { seen->push_back(World::CurrentOrNull()); }
  void OnDestroy() override { seen->push_back(World::CurrentOrNull()); }
};

TEST(CurrentWorldTest, WithoutAWorldTheStaticWaysInRaiseAClearError) {
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  try {
    static_cast<void>(World::Current());
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("No current world"), std::string::npos) << e.what();
  }
  EXPECT_THROW(engine::GlobalRandom(), std::logic_error);
}

TEST(CurrentWorldTest, NewestWorldIsCurrentAndAScopeSwitchesForABlock) {
  std::optional<World> first;
  first.emplace();
  EXPECT_EQ(&World::Current(), &*first);
  {
    World second;
    EXPECT_EQ(&World::Current(), &second);
    {
      const World::Scope scope(*first);
      EXPECT_EQ(&World::Current(), &*first);
      EXPECT_EQ(&engine::CurrentState(), &first->State());
    }
    EXPECT_EQ(&World::Current(), &second);
  }
  // The current world ended: the newest one alive is current.
  EXPECT_EQ(&World::Current(), &*first);

  World third;
  {
    const World::Scope scope(*first);
    first.reset();  // the world of the scope ends inside it
    EXPECT_EQ(&World::Current(), &third);
  }
  EXPECT_EQ(&World::Current(), &third);
}

TEST(CurrentWorldTest, AWorldsStepsRunWithItCurrentWhicheverWasBefore) {
  std::vector<World*> log;
  seen = &log;
  std::optional<World> first;
  first.emplace();
  const World* const firstWorld = &*first;
  World second;
  first->CreateObject("probe").AddComponent<WhereAmI>();
  first->Frame(0.1f);
  first->Frame(0.1f);
  EXPECT_EQ(&World::Current(), &second);  // back after the frames
  first.reset();
  EXPECT_EQ(&World::Current(), &second);
  // Created, two updates, destroyed: all with its own world current.
  EXPECT_EQ(log, (std::vector<World*>(4, const_cast<World*>(firstWorld))));
  seen = nullptr;
}

TEST(CurrentWorldTest, RandomsAreTheCurrentWorlds) {
  World first;
  first.State().SeedRandoms(3);
  const std::uint32_t firstRoll = first.State().GlobalRandom().NextUInt();
  first.State().SeedRandoms(3);
  World second;
  second.State().SeedRandoms(3);
  static_cast<void>(engine::GlobalRandom().NextUInt());  // the second world's, now current
  const World::Scope scope(first);
  EXPECT_EQ(engine::GlobalRandom().NextUInt(), firstRoll);
}

}  // namespace world_state_test
