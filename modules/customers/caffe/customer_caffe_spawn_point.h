#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"

namespace modules::customers::caffe {

// A door customers come in by and leave through.
class CustomerCaffeSpawnPoint : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::EntitySet<CustomerCaffeSpawnPoint>& Set();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::customers::caffe
