#pragma once

#include <optional>

#include "engine/objects/component.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "modules/new_level_ui/level_rewards_card_settings.h"
#include "modules/new_level_ui/ui_level_rewards_card_model.h"

namespace modules::new_level_ui {

// Fills the card for each look it is given: title, icon, and the money of the coming
// level's reward, one line per entry. Without a configured card it uses the one on its
// own object.
class UiLevelRewardsCardPresenter : public engine::Component {
 public:
  // Configuration.
  engine::Handle<UiLevelRewardsCardModel> _model;
  engine::Handle<engine::TextLabel> _titleOutput;
  engine::Handle<engine::Image> _iconOutput;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnSettings(const std::optional<LevelRewardsCardSettings>& settings);

  engine::Subscription settings_;
};

}  // namespace modules::new_level_ui
