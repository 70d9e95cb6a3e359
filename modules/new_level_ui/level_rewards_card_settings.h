#pragma once

#include <string>

#include "engine/presentation/sprite.h"

namespace modules::new_level_ui {

// The look of the reward card of one player level.
struct LevelRewardsCardSettings {
  std::string _title;
  engine::Sprite _icon;

  bool operator==(const LevelRewardsCardSettings&) const = default;
};

}  // namespace modules::new_level_ui
