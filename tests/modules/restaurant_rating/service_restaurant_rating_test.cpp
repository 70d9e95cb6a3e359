#include "modules/restaurant_rating/service_restaurant_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "modules/progression/nodes/i_skinnable.h"
#include "tests/modules/progression/pad_fixture.h"

namespace modules::restaurant_rating {
namespace {

using progression::testing::PadAssets;
using progression::testing::PadWorld;

// A station that is worth a fixed score while enabled.
class ScoredStation : public engine::Component, public progression::ISkinnable {
 public:
  int score = 0;

  // One value serves as all three skin observables, since these tests look at the score alone.
  core::mvvm::ObservableData<int>& SkinId() override { return skin_; }
  core::mvvm::ObservableData<int>& SkinPreview() override { return skin_; }
  core::mvvm::ObservableData<int>& SkinDisplay() override { return skin_; }
  core::mvvm::ObservableCommand<int>& BtnPreview() override { return preview_; }
  core::mvvm::ObservableCommand<>& AnyPreviewButtonClicked() override { return clicked_; }
  engine::Handle<progression::ProgressionNode> Node() const override { return {}; }
  int RatingScore() const override { return score; }

 protected:
  // The set is reached through a static locator and not owned by the station, so a station has to
  // take itself out when disabled or it would still be counted.
  void OnEnable() override { Stations().Add(Self()); }
  void OnDisable() override { Stations().Remove(Self()); }

 private:
  static core::dependency_management::EntitySet<progression::ISkinnable>& Stations() {
    return core::dependency_management::KelLocator::Set<progression::ISkinnable>();
  }
  engine::Handle<progression::ISkinnable> Self() {
    // The cast selects the ISkinnable part of the object, and both Add and Remove go through here,
    // so they name the same entry.
    return engine::Handle<progression::ISkinnable>(static_cast<progression::ISkinnable*>(this));
  }
  core::mvvm::ObservableData<int> skin_{0};
  core::mvvm::ObservableCommand<int> preview_;
  core::mvvm::ObservableCommand<> clicked_;
};

class RestaurantRatingTest : public ::testing::Test {
 protected:
  RestaurantRatingTest() {
    rating = assets.MakeNode("rating-guid", "Rating");
    rating->upgrades.clear();
    rating->Load(assets.prefs);
  }
  ServiceRestaurantRating& Service() {
    engine::GameObject& object = w.world->CreateObject("Rating");
    // Kept inactive until the node is set, so the service starts with a node to write to.
    object.SetActive(false);
    auto& service = object.AddComponent<ServiceRestaurantRating>();
    service.nodeRating = engine::Handle<progression::ProgressionNode>(rating.get());
    object.SetActive(true);
    return service;
  }
  ScoredStation& Station(int score) {
    auto& station = w.world->CreateObject("Station").AddComponent<ScoredStation>();
    station.score = score;
    return station;
  }
  // Counts raises by the node's name, so raises of other nodes do not disturb the result.
  int RatingRaises() const {
    return static_cast<int>(
        std::count_if(w.recorder->raises.begin(), w.recorder->raises.end(),
                      [](const auto& raise) { return raise.name == "Rating"; }));
  }

  PadAssets assets;
  PadWorld w{assets};
  std::unique_ptr<progression::ProgressionNode> rating;
};

// 3 + 3 + 5 gives 11; the divided label shows twice that, 22, and the normalized one a hundredth,
// 0.11. Ten frames pass but the sum changes once, so one raise is expected.
TEST_F(RestaurantRatingTest, SumsTheStationsAndSetsTheNodeOnce) {
  Station(3);
  Station(3);
  Station(5);
  ServiceRestaurantRating& service = Service();
  w.Frames(10);
  EXPECT_EQ(service.LabelRating.Value(), 11);
  EXPECT_EQ(service.LabelRatingCounter.Value(), "11");
  EXPECT_FLOAT_EQ(service.LabelRatingDivided.Value(), 22.0f);
  EXPECT_EQ(service.LabelRatingCounterDivided.Value(), "22");
  EXPECT_FLOAT_EQ(service.LabelRatingNormalized.Value(), 0.11f);
  EXPECT_EQ(rating->Level().Value(), 11);
  EXPECT_EQ(RatingRaises(), 1);
}

TEST_F(RestaurantRatingTest, FollowsAStationThatLeavesOrChangesItsLook) {
  ScoredStation& grill = Station(3);
  ScoredStation& oven = Station(3);
  ServiceRestaurantRating& service = Service();
  w.Frames(1);
  EXPECT_EQ(service.LabelRating.Value(), 6);
  // A plain field that notifies nobody, so the service can see the new score only by reading it
  // again in the next frame.
  oven.score = 5;
  w.Frames(1);
  EXPECT_EQ(service.LabelRating.Value(), 8);
  grill.Owner().SetActive(false);
  w.Frames(1);
  EXPECT_EQ(service.LabelRating.Value(), 5);
  EXPECT_EQ(rating->Level().Value(), 5);
  // One raise for each new sum: 6, then 8, then 5.
  EXPECT_EQ(RatingRaises(), 3);
}

TEST_F(RestaurantRatingTest, NoStationsRateZero) {
  ServiceRestaurantRating& service = Service();
  w.Frames(3);
  EXPECT_EQ(service.LabelRating.Value(), 0);
  EXPECT_EQ(service.LabelRatingCounter.Value(), "0");
  EXPECT_EQ(rating->Level().Value(), 0);
  // The sum equals the level the node already has, so there is nothing to write.
  EXPECT_EQ(RatingRaises(), 0);
}

}  // namespace
}  // namespace modules::restaurant_rating
