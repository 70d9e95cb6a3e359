#pragma once

#include <string>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "modules/looting/loot/signal_loot.h"

namespace modules::looting {

// A view model that can loot: the player character.
class ILooter {
 public:
  virtual ~ILooter() = default;

  virtual core::mvvm::ObservableData<std::string>& LootBubbleLabel() = 0;
  virtual core::mvvm::ObservableData<bool>& LootBubbleVisible() = 0;
  // Every pick-up, as it happens.
  virtual core::mvvm::ObservableCommand<SignalLoot>& ChannelLoot() = 0;
  // Emitted when a pick-up is credited.
  virtual core::mvvm::ObservableCommand<>& OnLootable() = 0;
};

}  // namespace modules::looting
