#pragma once

#include "core/mvvm/observable_data.h"

namespace engine {
class Transform;
}
namespace modules::customers {
class ModelCustomerStack;
}

namespace modules::customers::caffe {

class ModelSeatCaffe;

// One frame of a meal at a cafe table, as every customer kind that sits at one has it:
// the diner sits exactly at the anchor; every `timeToEat` seconds the top item of its cart
// is eaten; once the cart is empty it gets up and leaves `tips` (what the cart was worth
// when the meal began) and its garbage. True once it got up.
bool EatAtSeat(ModelSeatCaffe& seat, engine::Transform& diner,
               core::mvvm::ObservableData<bool>& isSitting, ModelCustomerStack* cart,
               float& eatTime, int tips, float deltaTime);

}  // namespace modules::customers::caffe
