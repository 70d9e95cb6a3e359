#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/boosters/definitions/booster_definition.h"

namespace modules::boosters {

// A card showing one booster: its picture and name, whether it runs, the time left and
// the share of the last start that is left.
class ModelBoosterCard : public core::mvvm::AViewModel {
 public:
  static constexpr const char* kEndlessLabel = "∞";

  // Configuration.
  engine::Handle<BoosterDefinition> booster;

  core::mvvm::ObservableData<engine::Sprite> Icon;
  core::mvvm::ObservableData<std::string> Title;
  core::mvvm::ObservableData<bool> BoosterActive{false};
  core::mvvm::ObservableData<std::string> BoosterEstimate;
  core::mvvm::ObservableData<float> BoosterPercent{0.0f};

  // "mm:ss" of whole seconds; minutes go past 59 rather than wrap.
  static std::string FormatRemaining(float seconds);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace modules::boosters
