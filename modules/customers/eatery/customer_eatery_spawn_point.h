#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"

namespace modules::customers::eatery {

// A door eatery customers come in by and leave through.
class CustomerEaterySpawnPoint : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::EntitySet<CustomerEaterySpawnPoint>& Set();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::customers::eatery
