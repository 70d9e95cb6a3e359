#pragma once

#include <string_view>

#include "core/state_machine/a_state.h"
#include "engine/math/vec.h"

namespace modules::customers::caffe {

class ModelCustomerCaffe;

// Base of the cafe customer's states. GetTarget runs the state's frame and names the
// point to walk to; the base stands still.
class SCustomerCaffeAbstract
    : public core::state_machine::AState<ModelCustomerCaffe, SCustomerCaffeAbstract> {
 public:
  virtual engine::Vec3 GetTarget();
  // How the state is named where the venue is watched (the sim report).
  virtual std::string_view Name() const = 0;
};

}  // namespace modules::customers::caffe
