/*
 * Buys one item per ChannelStack signal: OnStack extracts it from the stack, looks up its price,
 * sends it off to the append point and puts the money on the pile from that same point. The
 * listener is attached in OnCreate and detached in OnDestroy.
 */
#include "modules/stacking/model_stackable_buyer.h"

#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelStackableBuyer::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("ChannelStack", &ModelStackableBuyer::ChannelStack);
  return table;
}

void ModelStackableBuyer::OnCreate() {
  ChannelStack.AddListener(this, &ModelStackableBuyer::OnStack);
}

void ModelStackableBuyer::OnDestroy() {
  ChannelStack.RemoveListener(this, &ModelStackableBuyer::OnStack);
}

looting::ModelLootableBatch* ModelStackableBuyer::Batch() {
  return ResolveChild<looting::ModelLootableBatch>();
}

engine::Transform& ModelStackableBuyer::AppendTf() const {
  if (engine::GameObject* point = appendSource.Get()) return point->Tf();
  return Tf();
}

void ModelStackableBuyer::OnStack(ModelStack* const& stack) {
  const BuyerConfiguration* prices = config.Get();
  looting::ModelLootableBatch* pile = Batch();
  // Tested before the extraction, so no item leaves the stack when its price or the money pile is
  // lacking.
  if (stack == nullptr || prices == nullptr || pile == nullptr) return;
  ModelStackable* item = stack->ExtractAny(prices->Definitions());
  if (item == nullptr) return;
  // Read before TweenRemove gives the item up, because the lookup needs its definition. A kind
  // without a price would count as 0.
  const int price = prices->PriceOf(item->Definition().Get()).value_or(0);
  item->TweenRemove(AppendTf().Position(), stack->vibrate);
  pile->Append(AppendTf(), price);
}

}  // namespace modules::stacking
