/*
 * Fetches the set of worker targets from KelLocator, keyed by the interface type and not by the
 * concrete kind.
 */
#include "modules/stacking/i_worker_target.h"

#include "core/dependency_management/kel_locator.h"

namespace modules::stacking {

core::dependency_management::EntitySet<IWorkerTarget>& IWorkerTarget::Set() {
  return core::dependency_management::KelLocator::Set<IWorkerTarget>();
}

}  // namespace modules::stacking
