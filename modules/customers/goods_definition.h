#pragma once

#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::customers {

// A kind of goods customers order; eating one leaves `tips` money on the table.
class GoodsDefinition : public stacking::StackableDefinition {
 public:
  // Configuration.
  int tips = 0;
};

}  // namespace modules::customers
