/*
 * Sends cafe customers in, one at most per frame, after a chain of gates: the bought node, the cap
 * on live customers, then the countdown. The order matters, because the timer runs down only while
 * there is room under the cap. It is redrawn only after a customer was really made, so a failed
 * attempt is tried again on the next frame that passes the gates. From creation to destruction the
 * service is also registered as the single spawner and as a tally.
 */
#include "modules/customers/caffe/service_customer_caffe_spawner.h"

#include <algorithm>
#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "core/pooling/pooling_ext.h"
#include "core/utils/helper.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/customers/caffe/customer_caffe_spawn_point.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"

namespace modules::customers::caffe {

core::dependency_management::SingleContainer<ServiceCustomerCaffeSpawner>&
ServiceCustomerCaffeSpawner::Container() {
  return core::dependency_management::KelLocator::Single<ServiceCustomerCaffeSpawner>();
}

void ServiceCustomerCaffeSpawner::OnCreate() {
  Container().Attach(engine::Handle<ServiceCustomerCaffeSpawner>(this));
  ICustomerTally::Set().Add(engine::Handle<ICustomerTally>(this));
}

void ServiceCustomerCaffeSpawner::OnDestroy() {
  ICustomerTally::Set().Remove(engine::Handle<ICustomerTally>(this));
  Container().Detach(engine::Handle<ServiceCustomerCaffeSpawner>(this));
}

int ServiceCustomerCaffeSpawner::Cap(int seats) const {
  // Rounded up after the sum: with the defaults 0.5 and 2, three seats give ceil(1.5 + 2) = 4
  // customers, and no seats at all still allow 2.
  return static_cast<int>(std::ceil(addCustomersMultiplier * static_cast<float>(seats) +
                                    static_cast<float>(minCustomers)));
}

void ServiceCustomerCaffeSpawner::OnUpdate() {
  const progression::ProgressionNode* gate = spawnAfterBuy.Get();
  if (gate == nullptr || gate->Level().Value() <= 0) return;
  const int seats = ModelSeatCaffe::Set().Count();
  if (ModelCustomerCaffe::Set().Count() >= Cap(seats)) return;
  if (timer.IsWaiting(GetWorld().Time().deltaTime)) return;
  Spawn(seats);
}

void ServiceCustomerCaffeSpawner::Spawn(int seats) {
  // Without a door or an order table there is nobody to send in; the timer keeps its
  // count, so a customer comes as soon as the scene can take one.
  if (CustomerCaffeSpawnPoint::Set().Count() == 0) return;
  if (demandBySeats.empty()) {
    // With the timer run out and not redrawn, this branch is reached frame after frame; the flag
    // lets the warning through once.
    if (!warnedNoDemand_) {
      engine::Log::Warning(Owner().Name() + ": demandBySeats is empty, no customer can order");
      warnedNoDemand_ = true;
    }
    return;
  }
  const engine::Handle<CustomerCaffeSpawnPoint> door =
      core::utils::Helper::GetRandomItem(CustomerCaffeSpawnPoint::Set().List());
  CustomerCaffeSpawnPoint* point = door.Get();
  if (point == nullptr) return;
  // A table shorter than the seats that came to be reads its last row.
  const core::utils::IntRange demand = core::utils::Helper::ElementAtClamped(demandBySeats, seats);
  const int orderSize = demand.Roll();
  ModelCustomerCaffe* customer =
      core::pooling::PoolingExt::SpawnPoolable<ModelCustomerCaffe>(GetWorld(), prefab);
  if (customer == nullptr) return;
  customer->Init(prefab, *point, orderSize);
  // Counted only when a customer exists and has its order, so failed attempts never reach the
  // total that ICustomerTally::Sum() adds up.
  ++spawned_;
  timer.Reset(GetWorld().Time().realtimeSinceStartup);
}

}  // namespace modules::customers::caffe
