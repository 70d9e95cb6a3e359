#pragma once

#include <string>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::restaurant_rating {

// The venue's rating: the sum of what the looks of its stations are worth, kept in a node
// and shown in labels.
class ServiceRestaurantRating : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<progression::ProgressionNode> nodeRating;
  float divider = 0.5f;
  int maxRating = 100;

  core::mvvm::ObservableData<int> LabelRating{0};
  core::mvvm::ObservableData<float> LabelRatingDivided{0.0f};
  core::mvvm::ObservableData<float> LabelRatingNormalized{0.0f};
  core::mvvm::ObservableData<std::string> LabelRatingCounter;
  core::mvvm::ObservableData<std::string> LabelRatingCounterDivided;

  static core::dependency_management::SingleContainer<ServiceRestaurantRating>& Container();

  // The sum of the registered stations' scores now.
  static int CurrentRating();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnRating(int rating);

  engine::Subscription rating_;
};

}  // namespace modules::restaurant_rating
