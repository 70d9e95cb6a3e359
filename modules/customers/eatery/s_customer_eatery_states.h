#pragma once

#include "engine/async/task.h"
#include "engine/async/task_fwd.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/customers/eatery/s_customer_eatery_abstract.h"

namespace modules::customers {
class CustomerCollectPoint;
class ModelCashbox;
}  // namespace modules::customers
namespace modules::customers::caffe {
class ModelSeatCaffe;
}

namespace modules::customers::eatery {

// Routes the customer on entry: to the pick-up counter while items are still wanted, else
// to the till.
class SCustomerEateryStep : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryStep"; }
  void Enter() override;
};

// In the queue of the last pick-up counter that offers the wanted kind, taking one item a
// frame at the front while the pile has any.
class SCustomerEateryCollect : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryCollect"; }
  engine::Handle<CustomerCollectPoint> CollectPoint;

  void Enter() override;
  engine::Vec3 GetTarget() override;
};

// Everything taken: a second at the counter before leaving its queue.
class SCustomerEateryCollectDelay : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryCollectDelay"; }
  static constexpr double kDelaySeconds = 1.0;

  explicit SCustomerEateryCollectDelay(engine::Handle<CustomerCollectPoint> point)
      : CollectPoint(std::move(point)) {}
  engine::Handle<CustomerCollectPoint> CollectPoint;

  void Enter() override;
  void Exit() override;

 private:
  engine::Task<> LeaveLater();

  engine::TaskId task_ = 0;
};

// In the till's queue; the service clock runs only while it stands at its place.
class SCustomerEateryCheckout : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryCheckout"; }
  float Progress = 0.0f;  // service time accumulated

  void Enter() override;
  engine::Vec3 GetTarget() override;

 private:
  // The till it queues at, joined again when the till it had is gone.
  ModelCashbox* Till();

  engine::Handle<ModelCashbox> till_;
};

// Paid, still at the front of the till's line, looking for a free clean table.
class SCustomerEateryWaitSeat : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryWaitSeat"; }
  void Enter() override;
  void Exit() override;
  engine::Vec3 GetTarget() override;
};

class SCustomerEateryWalkToSeat : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryWalkToSeat"; }
  explicit SCustomerEateryWalkToSeat(engine::Handle<caffe::ModelSeatCaffe> seat)
      : Seat(std::move(seat)) {}
  engine::Handle<caffe::ModelSeatCaffe> Seat;

  engine::Vec3 GetTarget() override;
};

// Seated: one item of the cart every `timeToEat` seconds, then tips and garbage.
class SCustomerEateryEat : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryEat"; }
  explicit SCustomerEateryEat(engine::Handle<caffe::ModelSeatCaffe> seat);
  engine::Handle<caffe::ModelSeatCaffe> Seat;
  float EatTime = 0.0f;

  void Enter() override;
  engine::Vec3 GetTarget() override;

 private:
  int tips_ = 0;  // what the cart was worth in tips when the meal began
};

// Walking back to the door it came in by.
class SCustomerEateryExit : public SCustomerEateryAbstract {
 public:
  std::string_view Name() const override { return "SCustomerEateryExit"; }
  void Enter() override;
  engine::Vec3 GetTarget() override;
};

}  // namespace modules::customers::eatery
