/*
 * Answers a stack's signal at the bin by extracting one item of the `recyclable` kinds, sending it
 * into the unstack point and emitting OnRecycle.
 */
#include "modules/stacking/model_stackable_recycler.h"

#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelStackableRecycler::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("ChannelStack", &ModelStackableRecycler::ChannelStack)
          .Add("OnRecycle", &ModelStackableRecycler::OnRecycle);
  return table;
}

void ModelStackableRecycler::OnCreate() {
  ChannelStack.AddListener(this, &ModelStackableRecycler::OnStack);
}

void ModelStackableRecycler::OnDestroy() {
  ChannelStack.RemoveListener(this, &ModelStackableRecycler::OnStack);
}

void ModelStackableRecycler::OnStack(ModelStack* const& stack) {
  if (stack == nullptr) return;
  ModelStackable* item = stack->ExtractAny(recyclable);
  // With nothing recyclable in the stack the signal ends here, so OnRecycle is emitted only for an
  // item really taken.
  if (item == nullptr) return;
  const engine::GameObject* point = unstackPoint.Get();
  item->TweenRemove(point != nullptr ? point->Tf().Position() : Tf().Position(), stack->vibrate);
  OnRecycle.Emit();
}

}  // namespace modules::stacking
