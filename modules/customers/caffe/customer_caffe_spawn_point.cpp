/*
 * Keeps the shared set of doors current: a door joins when it is enabled and leaves when it is
 * disabled, so disabled doors are not in the set.
 */
#include "modules/customers/caffe/customer_caffe_spawn_point.h"

#include "core/dependency_management/kel_locator.h"

namespace modules::customers::caffe {

core::dependency_management::EntitySet<CustomerCaffeSpawnPoint>& CustomerCaffeSpawnPoint::Set() {
  return core::dependency_management::KelLocator::Set<CustomerCaffeSpawnPoint>();
}

void CustomerCaffeSpawnPoint::OnEnable() {
  Set().Add(engine::Handle<CustomerCaffeSpawnPoint>(this));
}

void CustomerCaffeSpawnPoint::OnDisable() {
  Set().Remove(engine::Handle<CustomerCaffeSpawnPoint>(this));
}

}  // namespace modules::customers::caffe
