#pragma once

#include <string>

#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "modules/looting/loot/loot_entry.h"

namespace modules::new_level_ui {

// The icon and amount of one money line.
class UiMoneyRewardView : public engine::Component {
 public:
  // Configuration.
  std::string _moneyPrefix = "+ ";
  engine::Handle<engine::Image> _moneyIcon;
  engine::Handle<engine::TextLabel> _moneyOutput;

  // Hiding turns the graphics off rather than the object, so the line's own components
  // keep listening.
  void SetVisible(bool visible);
  // The lootable's icon and the prefixed amount; a line without a lootable is hidden.
  void Show(const looting::LootEntry& entry);
};

}  // namespace modules::new_level_ui
