/*
 * Registers the bin as a worker target while it is enabled and names the point where goods go: the
 * bin's unstack point, else the bin itself, else this object.
 */
#include "modules/stacking/recycler_worker_target.h"

#include "modules/stacking/model_stackable_recycler.h"

namespace modules::stacking {

engine::Vec3 RecyclerWorkerTarget::UnstackPoint() const {
  const ModelStackableRecycler* bin = Owner().GetComponent<ModelStackableRecycler>();
  if (bin == nullptr) return Tf().Position();
  if (const engine::GameObject* point = bin->unstackPoint.Get()) return point->Tf().Position();
  return bin->Tf().Position();
}

void RecyclerWorkerTarget::OnEnable() {
  // The handle is made from the IWorkerTarget base, the type SWorkerCollect looks targets up by.
  Set().Add(engine::Handle<IWorkerTarget>(static_cast<IWorkerTarget*>(this)));
}

void RecyclerWorkerTarget::OnDisable() {
  Set().Remove(engine::Handle<IWorkerTarget>(static_cast<IWorkerTarget*>(this)));
}

}  // namespace modules::stacking
