#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/math/color.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::progression {

// One upgrade card of the progression window: the node it sells and how it looks.
struct DataProgressionCard {
  engine::Sprite icon;
  std::string title;
  std::string description;
  engine::Handle<ProgressionNode> node;
  // Entry i says whether level i may be taken for a rewarded advert; the last entry holds
  // for every level above.
  std::vector<bool> allowRewarded;

  bool IsUnlocked() const;
  // Unlocked, with a next step that the player's balance covers.
  bool CanUpgradeNow() const;
};

// Cards under one header.
struct DataProgressionCardGroup {
  std::string headerLabel;
  engine::Color headerColor = engine::kColorWhite;
  std::vector<DataProgressionCard> cards;

  // Some card's node is unlocked: the group shows.
  bool IsUnlocked() const;
  bool AnyReady() const;
};

// The cards of one tab of the progression window.
class DataProgressionCardList : public engine::Asset {
 public:
  std::string titleLabel;
  engine::Color titleColor = engine::kColorWhite;
  engine::Sprite titleIcon;
  std::vector<DataProgressionCardGroup> groups;

  // Some card of the tab can be bought now.
  bool AnyReady() const;
};

}  // namespace modules::progression
