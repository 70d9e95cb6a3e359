#pragma once

#include "modules/levels_map/data/passive_income_data.h"

namespace modules::levels_map::data {

// What a venue window asks of the passive-income card it spawns: the card itself is a
// view model whose labels and buttons the window reads by name.
class IPassiveIncomeCard {
 public:
  virtual ~IPassiveIncomeCard() = default;
  virtual void Init(int level, const PassiveIncomeData& data) = 0;
  // The most money the card holds, for the window's "current/max" texts.
  virtual int Capacity() const = 0;
};

}  // namespace modules::levels_map::data
