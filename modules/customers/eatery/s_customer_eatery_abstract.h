#pragma once

#include <string_view>

#include "core/state_machine/a_state.h"
#include "engine/math/vec.h"

namespace modules::customers::eatery {

class ModelCustomerEatery;

// Base of the eatery customer's states. GetTarget runs the state's frame and names the
// point to walk to; the base stands still.
class SCustomerEateryAbstract
    : public core::state_machine::AState<ModelCustomerEatery, SCustomerEateryAbstract> {
 public:
  virtual engine::Vec3 GetTarget();
  // How the state is named where the venue is watched (the sim report).
  virtual std::string_view Name() const = 0;
};

}  // namespace modules::customers::eatery
