#pragma once

#include <string_view>

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/kel_locator.h"

namespace modules::customers {

// What a customer of any venue tells of itself to whoever watches the venue as a whole:
// the state it is in. Every kind of customer belongs to Set() while it is enabled.
class ICustomerStatus {
 public:
  virtual ~ICustomerStatus() = default;
  // The name of its current state; "none" before it has one.
  virtual std::string_view StateName() const = 0;

  static core::dependency_management::EntitySet<ICustomerStatus>& Set() {
    return core::dependency_management::KelLocator::Set<ICustomerStatus>();
  }

 protected:
  ICustomerStatus() = default;
  ICustomerStatus(const ICustomerStatus&) = default;
  ICustomerStatus& operator=(const ICustomerStatus&) = default;
};

}  // namespace modules::customers
