#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/spline_container.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/game_object.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/service_customer_caffe_spawner.h"
#include "tests/support/ready_cafe.h"

namespace bistro::app {
namespace {

using modules::customers::caffe::ModelCashboxCaffe;
using modules::customers::caffe::ModelSeatCaffe;
using modules::customers::caffe::ServiceCustomerCaffeSpawner;

// The shipped cafe's queue line holds every customer the cafe lets in once all its seats
// are built, a step apart along a line that bends, and no two neighbours' places are
// closer than a customer's body is wide.
TEST(QueueLayoutTest, TheCafesFullQueueBendsAndKeepsABodysWidthBetweenNeighbours) {
  test_support::ReadyCafe cafe;
  ASSERT_TRUE(cafe.Ok()) << cafe.Error();
  const ModelCashboxCaffe* box = ModelCashboxCaffe::Container().Resolve(true).Get();
  const ServiceCustomerCaffeSpawner* spawner =
      ServiceCustomerCaffeSpawner::Container().Resolve(true).Get();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(spawner, nullptr);
  const engine::SplineContainer* line = box->queueSpline.Get();
  ASSERT_NE(line, nullptr);

  std::vector<ModelSeatCaffe*> seats;
  for (engine::GameObject* root : cafe.World().Roots()) {
    std::vector<ModelSeatCaffe*> found;
    root->GetComponentsInChildren(found, true);
    seats.insert(seats.end(), found.begin(), found.end());
  }
  const int full = spawner->Cap(static_cast<int>(seats.size()));
  ASSERT_GE(full, 4) << seats.size() << " seats";

  std::unique_ptr<engine::GameObject> customer = spawner->prefab->Build(cafe.World());
  const engine::NavAgent* agent = customer->GetComponent<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);
  const float bodyWidth = 2.0f * agent->radius;

  EXPECT_LE(box->step * static_cast<float>(full - 1), line->Length())
      << "the last of a full queue stands on the line";
  for (int i = 1; i < full; ++i) {
    const engine::Vec3 here = line->PointAtDistance(box->step * static_cast<float>(i));
    const engine::Vec3 ahead = line->PointAtDistance(box->step * static_cast<float>(i - 1));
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

}  // namespace
}  // namespace bistro::app
