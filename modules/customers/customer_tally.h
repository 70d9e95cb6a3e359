#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/kel_locator.h"

namespace modules::customers {

// What a venue's customer machinery counts for the run's report, whatever the venue's
// kind: spawners count the customers they sent in, tills the customers who paid. Each
// registers from its creation to its destruction.
class ICustomerTally {
 public:
  virtual ~ICustomerTally() = default;
  virtual int Spawned() const { return 0; }
  virtual int Served() const { return 0; }

  struct Totals {
    int spawned = 0;
    int served = 0;
    bool operator==(const Totals&) const = default;
  };

  static core::dependency_management::EntitySet<ICustomerTally>& Set() {
    return core::dependency_management::KelLocator::Set<ICustomerTally>();
  }
  // The sums over every registered spawner and till.
  static Totals Sum() {
    Totals totals;
    for (const engine::Handle<ICustomerTally>& handle : Set().List()) {
      if (const ICustomerTally* tally = handle.Get()) {
        totals.spawned += tally->Spawned();
        totals.served += tally->Served();
      }
    }
    return totals;
  }

 protected:
  ICustomerTally() = default;
  ICustomerTally(const ICustomerTally&) = default;
  ICustomerTally& operator=(const ICustomerTally&) = default;
};

}  // namespace modules::customers
