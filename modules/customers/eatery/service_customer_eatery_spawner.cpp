/*
 * Decides each frame whether one more eatery customer may come, and sets it up. OnUpdate passes
 * through the till, the live-customer cap and the timer in that order, then Spawn gathers a door,
 * an unlocked kind of goods and an order size before it draws a customer from the pool. The timer
 * is reset only after a customer has really been initialised. The service registers itself on
 * creation both as the single spawner and as a customer tally.
 */
#include "modules/customers/eatery/service_customer_eatery_spawner.h"

#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "core/pooling/pooling_ext.h"
#include "core/utils/helper.h"
#include "engine/log/log.h"
#include "engine/world/world.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/eatery/customer_eatery_spawn_point.h"
#include "modules/customers/eatery/model_customer_eatery.h"
#include "modules/customers/goods_definition.h"
#include "modules/customers/order_variant_unlocker.h"
#include "modules/stacking/model_showcase.h"

namespace modules::customers::eatery {

core::dependency_management::SingleContainer<ServiceCustomerEaterySpawner>&
ServiceCustomerEaterySpawner::Container() {
  return core::dependency_management::KelLocator::Single<ServiceCustomerEaterySpawner>();
}

void ServiceCustomerEaterySpawner::OnCreate() {
  Container().Attach(engine::Handle<ServiceCustomerEaterySpawner>(this));
  ICustomerTally::Set().Add(engine::Handle<ICustomerTally>(this));
}

void ServiceCustomerEaterySpawner::OnDestroy() {
  // Undoes the two registrations of OnCreate in reverse order.
  ICustomerTally::Set().Remove(engine::Handle<ICustomerTally>(this));
  Container().Detach(engine::Handle<ServiceCustomerEaterySpawner>(this));
}

int ServiceCustomerEaterySpawner::Cap(int openShowcases) const {
  // Rounded up, so a half counts as a whole customer: with the defaults, 3 open showcases give 0.5
  // * 3 + 2 = 3.5, hence 4, and none give 2.
  return static_cast<int>(std::ceil(addCustomersMultiplier * static_cast<float>(openShowcases) +
                                    static_cast<float>(minCustomers)));
}

void ServiceCustomerEaterySpawner::OnUpdate() {
  const progression::ProgressionNode* till = cashbox.Get();
  if (till == nullptr || till->Level().Value() <= 0) return;
  // Checked before the timer, so frames spent at the cap are not passed to it.
  if (ModelCustomerEatery::Set().Count() >= Cap(stacking::ModelShowcase::OpenCount())) return;
  if (timer.IsWaiting(GetWorld().Time().deltaTime)) return;
  Spawn();
}

void ServiceCustomerEaterySpawner::Spawn() {
  // Whatever is missing below, the timer keeps its count: the attempt repeats every frame
  // until a customer can come.
  if (CustomerEaterySpawnPoint::Set().Count() == 0) return;
  std::vector<engine::Handle<GoodsDefinition>> unlocked;
  for (const engine::Handle<GoodsDefinition>& kind : orderVariants) {
    if (GoodsDefinition* goods = kind.Get();
        goods != nullptr && OrderVariantUnlocker::Unlocked(*goods)) {
      unlocked.push_back(kind);
    }
  }
  if (unlocked.empty()) return;
  if (demandBySeats.empty()) {
    // Attempts repeat every frame, so the flag keeps this warning to one per spawner.
    if (!warnedNoDemand_) {
      engine::Log::Warning(Owner().Name() + ": demandBySeats is empty, no customer can order");
      warnedNoDemand_ = true;
    }
    return;
  }
  CustomerEaterySpawnPoint* door =
      core::utils::Helper::GetRandomItem(CustomerEaterySpawnPoint::Set().List()).Get();
  GoodsDefinition* order = core::utils::Helper::GetRandomItem(unlocked).Get();
  // A listed handle may no longer lead to an object, so both picks are checked before a customer
  // is drawn from the pool.
  if (door == nullptr || order == nullptr) return;
  const int seats = caffe::ModelSeatCaffe::Set().Count();
  // The seat count is the index, so entry 0 is for no seats; with 3 entries, 5 seats use the last
  // one.
  const int demand = core::utils::Helper::ElementAtClamped(demandBySeats, seats).Roll();
  auto* customer =
      core::pooling::PoolingExt::SpawnPoolable<ModelCustomerEatery>(GetWorld(), prefab);
  if (customer == nullptr) return;
  customer->Init(prefab, *door, *order, demand);
  ++spawned_;
  timer.Reset(GetWorld().Time().realtimeSinceStartup);
}

}  // namespace modules::customers::eatery
