/*
 * Advances one customer's meal by a frame; the countdown lives with the caller and comes in by
 * reference, so nothing is kept here between calls.
 */
#include "modules/customers/caffe/seat_meal.h"

#include "engine/objects/transform.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/model_customer_stack.h"

namespace modules::customers::caffe {

bool EatAtSeat(ModelSeatCaffe& seat, engine::Transform& diner,
               core::mvvm::ObservableData<bool>& isSitting, ModelCustomerStack* cart,
               float& eatTime, int tips, float deltaTime) {
  const engine::Transform& anchor = seat.Anchor();
  isSitting.SetValue(true);
  diner.SetPosition(anchor.Position());
  diner.SetRotation(anchor.Rotation());

  eatTime -= deltaTime;
  if (eatTime > 0.0f) return false;
  if (cart != nullptr && cart->Count() > 0) {
    // The countdown restarts from the full `timeToEat`: time overshot in a long frame is dropped,
    // and one call eats at most one item.
    eatTime = seat.timeToEat;
    cart->RemoveLast();
  }
  // Counted again after the removal, so taking the last item ends the meal in the same frame, as
  // does having no cart.
  if (cart != nullptr && cart->Count() > 0) return false;
  isSitting.SetValue(false);
  seat.Leave(tips);
  return true;
}

}  // namespace modules::customers::caffe
