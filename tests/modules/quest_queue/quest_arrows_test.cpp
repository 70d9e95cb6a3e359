#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/pooling/prefab_pool.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/quest_queue/service_quest_arrow_line.h"
#include "modules/quest_queue/service_quest_arrow_mesh.h"
#include "tests/modules/quest_queue/quest_venue.h"

namespace modules::quest_queue {
namespace {

using testing::QuestVenue;
using Target = engine::Handle<engine::GameObject>;

float Across(const engine::Vec3& a, const engine::Vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class QuestArrowLineTest : public ::testing::Test {
 protected:
  QuestArrowLineTest()
      : venue(prefs, "quests/venue"), arrows(venue.Get<ServiceQuestArrowLine>("Arrows")) {}

  Target Crate(const char* name, const engine::Vec3& at) {
    engine::GameObject& crate = venue.world->CreateObject(name);
    crate.Tf().SetPosition(at);
    return Target(&crate);
  }
  std::size_t Waiting() {
    return core::pooling::PrefabPool<QuestArrowLine>::Instance(*venue.world, arrows.arrowPrefab)
        .ReadyCount();
  }

  engine::MemoryPrefs prefs;
  QuestVenue venue;
  ServiceQuestArrowLine& arrows;
};

TEST_F(QuestArrowLineTest, AddingTheSameTargetsEveryFrameKeepsOneArrowEach) {
  const std::vector<Target> targets{Crate("A", {5, 0, 0}), Crate("B", {0, 0, 5})};
  for (int i = 0; i < 10; ++i) {
    arrows.Add(targets);
    venue.Run(1.0f / 60.0f);
  }
  EXPECT_EQ(arrows.ArrowCount(), 2u);
  EXPECT_NE(arrows.ArrowOf(targets[0]), arrows.ArrowOf(targets[1]));
  arrows.Remove(targets);
  arrows.Remove(targets);
  EXPECT_EQ(arrows.ArrowCount(), 0u);
  EXPECT_EQ(Waiting(), 2u);
}

// The crate's arrow is back in the pool in the frame its crate goes, and the other arrow
// still follows the player in that frame.
TEST_F(QuestArrowLineTest, AnArrowWhoseTargetIsDestroyedReturnsToItsPoolInTheSameFrame) {
  const Target crate = Crate("Crate", {6, 0, 0});
  const Target shelf = Crate("Shelf", {0, 0, 6});
  const std::vector<Target> both{crate, shelf};
  arrows.Add(both);
  venue.Run(1.0f / 60.0f);
  const QuestArrowLine* crateLine = arrows.ArrowOf(crate);
  ASSERT_NE(crateLine, nullptr);

  venue.world->Destroy(*crate.Get());
  venue.world->Find("Player")->Tf().SetPosition({0, 0, -2});
  venue.Run(1.0f / 60.0f);
  EXPECT_EQ(arrows.ArrowCount(), 1u);
  EXPECT_EQ(Waiting(), 1u);
  EXPECT_FALSE(crateLine->Owner().ActiveSelf());
  EXPECT_NEAR(arrows.ArrowOf(shelf)->Start().z, -2.0f + 8.0f / std::sqrt(73.0f), 1e-4f);

  // A target that is already gone, or going, gets no arrow.
  const Target going = Crate("Going", {3, 0, 3});
  venue.world->Destroy(*going.Get());
  arrows.Add(std::vector<Target>{crate, going});
  EXPECT_EQ(arrows.ArrowCount(), 1u);
  EXPECT_EQ(Waiting(), 1u);
}

TEST_F(QuestArrowLineTest, ALineStopsOneUnitShortOfBothEnds) {
  // The player stands 3 units below the raised target point: they are exactly 1 apart
  // once raised, so the line runs from the raised point to the player.
  venue.world->Find("Player")->Tf().SetPosition({0, 2, 0});
  const Target close = Crate("Close", {0, 0, 0});
  arrows.Add(std::vector<Target>{close});
  venue.Run(1.0f / 60.0f);
  const QuestArrowLine* line = arrows.ArrowOf(close);
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->Start().y, 0.1f);
  EXPECT_NEAR(Across(line->Start(), {0, 0, 0}), 0.0f, 1e-5f);
  EXPECT_NEAR(Across(line->End(), {0, 0, 0}), 0.0f, 1e-5f);
}

class QuestPointerTest : public ::testing::Test {
 protected:
  QuestPointerTest()
      : venue(prefs, "quests/pointer"), arrows(venue.Get<ServiceQuestArrowMesh>("Arrows")) {}

  engine::MemoryPrefs prefs;
  QuestVenue venue;
  ServiceQuestArrowMesh& arrows;
};

TEST_F(QuestPointerTest, ThePointerHoversOverATargetOnScreenAndCirclesThePlayerForOneOff) {
  ASSERT_THAT(venue.ErrorLines(), ::testing::IsEmpty());
  engine::GameObject& crate = *venue.world->Find("Crate");
  const Target target(&crate);
  arrows.Add(std::vector<Target>{target});
  venue.Run(2.0f);
  engine::Transform& pointer = arrows.ArrowOf(target)->OwnerTf();
  // On screen: over the crate, 2 to 4 high (3 bobbing by 1), nose down.
  for (int i = 0; i < 5; ++i) {
    venue.Run(0.3f);
    EXPECT_LT(Across(pointer.Position(), crate.Tf().Position()), 0.3f);
    EXPECT_GT(pointer.Position().y, 1.8f);
    EXPECT_LT(pointer.Position().y, 4.2f);
    EXPECT_LT(pointer.Forward().y, -0.95f);
  }
  // Off screen, far behind the camera: beside the player, 2 to 4 out, pointing at it.
  crate.Tf().SetPosition({-40, 0, -60});
  venue.Run(2.0f);
  const engine::Vec3 toCrate = glm::normalize(engine::Vec3(-40, 0, -60));
  for (int i = 0; i < 5; ++i) {
    venue.Run(0.3f);
    const float out = Across(pointer.Position(), {0, 0, 0});
    EXPECT_GT(out, 1.8f);
    EXPECT_LT(out, 4.2f);
    EXPECT_NEAR(pointer.Position().y, 1.0f, 0.05f);
    EXPECT_GT(glm::dot(pointer.Forward(), toCrate), 0.98f);
  }
}

}  // namespace
}  // namespace modules::quest_queue
