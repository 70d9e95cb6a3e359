#pragma once

#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/customers/caffe/s_customer_caffe_abstract.h"

namespace modules::customers::caffe {

class ModelCashboxCaffe;
class ModelSeatCaffe;

// In the queue at the counter: take the order item by item, then wait for the service
// and pay.
class SCustomerCaffeCheckout : public SCustomerCaffeAbstract {
 public:
  std::string_view Name() const override { return "SCustomerCaffeCheckout"; }
  float Progress = 0.0f;  // service time accumulated

  void Enter() override;
  engine::Vec3 GetTarget() override;

 private:
  // The counter it queues at, joined again when the counter it had is gone.
  ModelCashboxCaffe* Till();

  engine::Handle<ModelCashboxCaffe> till_;
};

// Paid, still at the front of the line, looking for a free clean table.
class SCustomerCaffeWaitSeat : public SCustomerCaffeAbstract {
 public:
  std::string_view Name() const override { return "SCustomerCaffeWaitSeat"; }
  void Enter() override;
  void Exit() override;
  engine::Vec3 GetTarget() override;
};

class SCustomerCaffeWalkToSeat : public SCustomerCaffeAbstract {
 public:
  std::string_view Name() const override { return "SCustomerCaffeWalkToSeat"; }
  explicit SCustomerCaffeWalkToSeat(engine::Handle<ModelSeatCaffe> seat) : Seat(std::move(seat)) {}
  engine::Handle<ModelSeatCaffe> Seat;

  engine::Vec3 GetTarget() override;
};

// Seated: one item of the cart every `timeToEat` seconds, then tips and garbage.
class SCustomerCaffeEat : public SCustomerCaffeAbstract {
 public:
  std::string_view Name() const override { return "SCustomerCaffeEat"; }
  explicit SCustomerCaffeEat(engine::Handle<ModelSeatCaffe> seat);
  engine::Handle<ModelSeatCaffe> Seat;
  float EatTime = 0.0f;

  void Enter() override;
  engine::Vec3 GetTarget() override;

 private:
  int tips_ = 0;  // what the cart was worth in tips when the meal began
};

// Walking back to the door it came in by.
class SCustomerCaffeExit : public SCustomerCaffeAbstract {
 public:
  std::string_view Name() const override { return "SCustomerCaffeExit"; }
  void Enter() override;
  engine::Vec3 GetTarget() override;
};

}  // namespace modules::customers::caffe
