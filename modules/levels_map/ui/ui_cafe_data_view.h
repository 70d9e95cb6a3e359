#pragma once

#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace modules::levels_map::ui {

// The faces of a venue display: locked with its required level, bought with its title,
// or the one being played; bought venues show their prestige in stars.
class UiCafeDataView : public engine::Component {
 public:
  static constexpr const char* kDefaultRequiredLevelPrefix = "Level ";

  // Configuration.
  engine::Handle<engine::GameObject> _prestigeView;
  engine::Handle<engine::GameObject> _lockedView;
  engine::Handle<engine::GameObject> _unlockedView;
  engine::Handle<engine::GameObject> _unlockedSelectedView;
  std::string _requiredLevelPrefix = kDefaultRequiredLevelPrefix;
  engine::Handle<engine::TextLabel> _requiredLevelOutput;
  engine::Handle<engine::TextLabel> _unlockedCafeTitleOutput;
  engine::Handle<engine::TextLabel> _prestigeLevelOutput;
  engine::Sprite _defaultStar;
  engine::Sprite _emptyStar;
  std::vector<engine::Handle<engine::Image>> _stars;

  void SetLockedView(int requiredLevel);
  void SetUnlockedView(int prestigeLevel, const std::string& title);
  void SetUnlockedSelectedView(int prestigeLevel);
  void UpdatePrestigeView(int level);

 private:
  void ShowViews(bool locked, bool prestige, bool unlocked, bool selected);
};

}  // namespace modules::levels_map::ui
