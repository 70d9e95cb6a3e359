#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/spline_container.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/game_object.h"
#include "modules/customers/a_cashbox.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/service_customer_caffe_spawner.h"
#include "modules/customers/eatery/service_customer_eatery_spawner.h"
#include "modules/customers/model_cashbox.h"
#include "modules/stacking/model_showcase.h"
#include "tests/support/ready_cafe.h"

namespace bistro::app {
namespace {

using modules::customers::ACashbox;
using modules::customers::ModelCashbox;
using modules::customers::caffe::ModelCashboxCaffe;
using modules::customers::caffe::ModelSeatCaffe;
using modules::customers::caffe::ServiceCustomerCaffeSpawner;
using modules::customers::eatery::ServiceCustomerEaterySpawner;

// Every component of type T in the world, shown or not.
template <typename T>
int CountShownOrNot(engine::World& world) {
  int count = 0;
  for (engine::GameObject* root : world.Roots()) {
    std::vector<T*> found;
    root->GetComponentsInChildren(found, true);
    count += static_cast<int>(found.size());
  }
  return count;
}

// A venue's queue once everything is built: its till, how many customers it lets in then,
// and what they are made from.
struct FullQueue {
  const ACashbox* till = nullptr;
  int customers = 0;
  const engine::Template* customer = nullptr;
};

FullQueue CafeQueue(engine::World& world) {
  const ServiceCustomerCaffeSpawner* spawner =
      ServiceCustomerCaffeSpawner::Container().Resolve(true).Get();
  if (spawner == nullptr) return {};
  return {ModelCashboxCaffe::Container().Resolve(true).Get(),
          spawner->Cap(CountShownOrNot<ModelSeatCaffe>(world)), spawner->prefab.Get()};
}

FullQueue EateryQueue(engine::World& world) {
  const ServiceCustomerEaterySpawner* spawner =
      ServiceCustomerEaterySpawner::Container().Resolve(true).Get();
  if (spawner == nullptr) return {};
  return {ModelCashbox::Container().Resolve(true).Get(),
          spawner->Cap(CountShownOrNot<modules::stacking::ModelShowcase>(world)),
          spawner->prefab.Get()};
}

struct QueueVenue {
  const char* name;
  int index;
  FullQueue (*queue)(engine::World&);
};

class QueueLayoutTest : public ::testing::TestWithParam<QueueVenue> {};

// A shipped venue's queue line holds every customer the venue lets in once all of it is
// built, a step apart along a line that bends, and no two neighbours' places are closer
// than a customer's body is wide.
TEST_P(QueueLayoutTest, AFullQueueBendsAndKeepsABodysWidthBetweenNeighbours) {
  const QueueVenue venue = GetParam();
  test_support::ReadyCafe game(venue.index, {});
  ASSERT_TRUE(game.Ok()) << game.Error();
  const FullQueue full = venue.queue(game.World());
  ASSERT_NE(full.till, nullptr);
  ASSERT_NE(full.customer, nullptr);
  const engine::SplineContainer* line = full.till->queueSpline.Get();
  ASSERT_NE(line, nullptr);
  ASSERT_GE(full.customers, 4);

  std::unique_ptr<engine::GameObject> customer = full.customer->Build(game.World());
  const engine::NavAgent* agent = customer->GetComponent<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);
  const float bodyWidth = 2.0f * agent->radius;

  const float step = full.till->step;
  EXPECT_LE(step * static_cast<float>(full.customers - 1), line->Length())
      << "the last of a full queue stands on the line";
  for (int i = 1; i < full.customers; ++i) {
    const engine::Vec3 here = line->PointAtDistance(step * static_cast<float>(i));
    const engine::Vec3 ahead = line->PointAtDistance(step * static_cast<float>(i - 1));
    EXPECT_GE(glm::length(here - ahead), bodyWidth) << "places " << i - 1 << " and " << i;
  }
  // A straight line would keep every point on the chord from its first to its last.
  const engine::Vec3 first = line->PointAtDistance(0.0f);
  const engine::Vec3 across = glm::normalize(
      glm::cross(line->PointAtDistance(line->Length()) - first, engine::Vec3(0, 1, 0)));
  float widest = 0.0f;
  for (float along = 0.0f; along < line->Length(); along += 0.25f) {
    widest = std::max(widest, std::abs(glm::dot(line->PointAtDistance(along) - first, across)));
  }
  EXPECT_GE(widest, bodyWidth) << "the line runs straight";
}

INSTANTIATE_TEST_SUITE_P(ShippedVenues, QueueLayoutTest,
                         ::testing::Values(QueueVenue{"Cafe", 0, &CafeQueue},
                                           QueueVenue{"Eatery", 1, &EateryQueue}),
                         [](const ::testing::TestParamInfo<QueueVenue>& venue) {
                           return std::string(venue.param.name);
                         });

}  // namespace
}  // namespace bistro::app
