#include "core/ez_tween/ez.h"

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"

namespace core::ez_tween {

EZQueuePtr EZ::Spawn() {
  engine::Handle<EZRunner> runner = dependency_management::KelLocator::Resolve<EZRunner>();
  return runner->Spawn();  // a runner that died without leaving raises a dead-handle error
}

}  // namespace core::ez_tween
