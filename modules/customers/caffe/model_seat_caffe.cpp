/*
 * Holds one table place from the moment a customer is assigned until its garbage is gone. Lock
 * stores the guest, Leave turns it into tips and garbage, and PopGarbage takes the garbage away
 * again. IsDirty is not set by these methods: it follows the garbage pile's amount through the
 * subscription made in OnCreate.
 */
#include "modules/customers/caffe/model_seat_caffe.h"

#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::customers::caffe {

const core::mvvm::PropertyTable& ModelSeatCaffe::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table()).Add("IsDirty", &ModelSeatCaffe::IsDirty);
  return table;
}

void ModelSeatCaffe::OnCreate() {
  if (stacking::ModelStackableBatch* garbage = garbageBatch.Get()) {
    garbageWatch_ =
        garbage->Amount.Subscribe([this](const int& amount) { IsDirty.SetValue(amount > 0); });
  }
}

void ModelSeatCaffe::OnDestroy() {
  garbageWatch_.Reset();
}

engine::Transform& ModelSeatCaffe::Anchor() {
  if (engine::GameObject* place = anchor.Get()) return place->Tf();
  return OwnerTf();
}

void ModelSeatCaffe::Lock(ICustomerCaffe& customer) {
  // Replaces an earlier guest without asking, so callers check Locked first.
  Customer = engine::Handle<ICustomerCaffe>(&customer);
}

void ModelSeatCaffe::Leave(int amount) {
  // A guest that is gone still leaves its table as it was: at the seat's own place.
  ICustomerCaffe* guest = Customer.Get();
  const engine::Transform& where = guest != nullptr ? guest->Tf() : Anchor();
  if (looting::ModelLootableBatch* tips = tipsBatch.Get()) tips->Append(where, amount);
  if (stacking::ModelStackableBatch* garbage = garbageBatch.Get()) garbage->Spawn(where);
  // Let go last, so that Locked still holds through the guest while the garbage that makes the
  // place dirty is being spawned.
  Customer.Reset();
}

stacking::ModelStackable* ModelSeatCaffe::PopGarbage() {
  stacking::ModelStackableBatch* garbage = garbageBatch.Get();
  return garbage != nullptr ? garbage->Pop() : nullptr;
}

}  // namespace modules::customers::caffe
