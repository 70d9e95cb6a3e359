/*
 * Keeps each enabled door in the set of CustomerEaterySpawnPoint: enabling adds its handle and
 * disabling removes it, so the spawner picks only among doors in use at that moment.
 */
#include "modules/customers/eatery/customer_eatery_spawn_point.h"

#include "core/dependency_management/kel_locator.h"

namespace modules::customers::eatery {

core::dependency_management::EntitySet<CustomerEaterySpawnPoint>& CustomerEaterySpawnPoint::Set() {
  return core::dependency_management::KelLocator::Set<CustomerEaterySpawnPoint>();
}

void CustomerEaterySpawnPoint::OnEnable() {
  Set().Add(engine::Handle<CustomerEaterySpawnPoint>(this));
}

void CustomerEaterySpawnPoint::OnDisable() {
  Set().Remove(engine::Handle<CustomerEaterySpawnPoint>(this));
}

}  // namespace modules::customers::eatery
