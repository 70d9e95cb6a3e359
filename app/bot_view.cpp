#include "app/bot_view.h"

#include <algorithm>

#include "core/mvvm/a_view_model.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "modules/customers/a_cashbox.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/model_cashbox.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/player/model_player.h"
#include "modules/progression/a_upgrade_pad.h"
#include "modules/progression/model_upgrade_trigger_rewarded.h"
#include "modules/stacking/buyer_configuration.h"
#include "modules/stacking/merger_cell.h"
#include "modules/stacking/merger_configuration.h"
#include "modules/stacking/model_stackable_buyer.h"
#include "modules/stacking/model_stackable_merger.h"
#include "modules/stacking/model_stackable_recycler.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stack_interactor.h"
#include "modules/triggers/trigger_area.h"

namespace bistro::app {
namespace {

using modules::customers::ACashbox;
using modules::customers::ModelCashbox;
using modules::customers::caffe::ModelCashboxCaffe;
using modules::customers::caffe::ModelSeatCaffe;
using modules::looting::ModelLootableBatch;
using modules::looting::ServiceInventory;
using modules::player::ModelPlayer;
using modules::progression::AUpgradePad;
using modules::stacking::MergerCell;
using modules::stacking::ModelStackableBatch;
using modules::stacking::ModelStackableBuyer;
using modules::stacking::ModelStackableMerger;
using modules::stacking::ModelStackableRecycler;
using modules::stacking::StackInteractor;
using modules::triggers::TriggerArea;

template <class T>
std::vector<T*> Live(engine::World& world) {
  std::vector<T*> found;
  for (engine::GameObject* root : world.Roots()) {
    if (root->ActiveInHierarchy()) root->GetComponentsInChildren<T>(found, false);
  }
  std::erase_if(found, [](T* c) { return !c->IsActiveAndEnabled(); });
  return found;
}

// A bool the view model publishes under `name`, without the warning a missing one gives.
bool PeekBool(core::mvvm::AViewModel& vm, std::string_view name, bool fallback) {
  const auto* entry = vm.Properties().Find(name);
  if (entry == nullptr) return fallback;
  auto* value = vm.GetData<bool>(name);
  return value != nullptr ? value->Value() : fallback;
}

engine::Vec3 BoxCentre(engine::BoxCollider* box, const engine::Transform& fallback) {
  if (box == nullptr) return fallback.Position();
  return box->WorldBounds().Center();
}

void LookAtPlayer(BotView& view, engine::World& world) {
  ModelPlayer* player = ModelPlayer::Container().Resolve(true).Get();
  if (player == nullptr || !player->IsActiveAndEnabled()) return;
  view.hasPlayer = true;
  view.player = player->OwnerTf().Position();
  (void)world;
  if (modules::stacking::ModelStack* stack = player->Stack()) {
    view.carried = stack->Count();
    view.capacity = stack->Capacity();
    for (const auto& item : stack->Stack()) {
      if (auto* stackable = item.Get(); stackable != nullptr && stackable->Definition().Get()) {
        view.carriedKinds.push_back(stackable->Definition().Get());
      }
    }
  }
}

void AddOnce(std::vector<BotView::Definition>& kinds, BotView::Definition kind) {
  if (kind != nullptr && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
    kinds.push_back(kind);
  }
}

// What a person sees on a merger's cells: the kinds lying there wait for a partner, a free
// cell takes any kind the formulas combine, and the item a stack would pick up first is
// the one on the first occupied cell (or a result that found no cell).
BotView::Station LookAtMerger(const ModelStackableMerger& merger, const engine::Vec3& where) {
  BotView::Station station{where, {}, {}, {}};
  const auto merges = [&](BotView::Definition kind) {
    const auto& formulas = merger.Formulas();
    return std::any_of(formulas.begin(), formulas.end(),
                       [kind](const auto& f) { return f.source.Get() == kind; });
  };
  bool freeCell = false;
  bool firstSeen = false;
  for (const auto& handle : merger.Cells()) {
    const MergerCell* cell = handle.Get();
    if (cell == nullptr) continue;
    if (cell->IsFree()) {
      freeCell = true;
      continue;
    }
    const BotView::Definition kind = cell->Content()->Definition().Get();
    if (merges(kind)) {
      AddOnce(station.takes, kind);
    } else if (!firstSeen) {
      AddOnce(station.ready, kind);
    }
    firstSeen = true;
  }
  for (const auto& waiting : merger.Waiting()) {
    if (const auto* item = waiting.Get()) AddOnce(station.ready, item->Definition().Get());
  }
  if (freeCell) {
    for (const auto& formula : merger.Formulas()) AddOnce(station.pairs, formula.source.Get());
  }
  return station;
}

BotView::Station LookAtBuyer(const ModelStackableBuyer& buyer, const engine::Vec3& where) {
  BotView::Station station{where, {}, {}, {}};
  if (const auto* config = buyer.config.Get()) {
    for (const auto& kind : config->Definitions()) AddOnce(station.takes, kind.Get());
  }
  return station;
}

void LookAtPiles(BotView& view, engine::World& world) {
  for (StackInteractor* interactor : Live<StackInteractor>(world)) {
    auto* vm = interactor->VM();
    const engine::Vec3 where = BoxCentre(interactor->Hitbox(), interactor->OwnerTf());
    if (auto* batch = dynamic_cast<ModelStackableBatch*>(vm)) {
      BotView::Pile pile{where, batch->definition.Get(), batch->Amount.Value(), batch->FreeSlots()};
      if (interactor->property == "ChannelStackPop") view.pickups.push_back(pile);
      if (interactor->property == "ChannelStackPush") view.drops.push_back(pile);
    } else if (auto* recycler = dynamic_cast<ModelStackableRecycler*>(vm)) {
      if (recycler->recyclable.empty()) {
        view.recyclers.push_back({where, nullptr, 0, 1});
      }
      for (const auto& kind : recycler->recyclable) {
        view.recyclers.push_back({where, kind.Get(), 0, 1});
      }
    } else if (auto* merger = dynamic_cast<ModelStackableMerger*>(vm)) {
      view.mergers.push_back(LookAtMerger(*merger, where));
    } else if (auto* buyer = dynamic_cast<ModelStackableBuyer*>(vm)) {
      view.buyers.push_back(LookAtBuyer(*buyer, where));
    }
  }
}

void LookAtMoney(BotView& view, engine::World& world) {
  for (ModelLootableBatch* pile : Live<ModelLootableBatch>(world)) {
    if (pile->Amount.Value() <= 0) continue;
    view.money.push_back(BoxCentre(pile->Hitbox(), pile->OwnerTf()));
  }
}

// What a person sees at a till: a queue, nobody behind the till, and either goods on the
// counter for the first customer or that customer waiting to pay.
bool TillNeedsServer(core::mvvm::AViewModel& vm) {
  auto* till = dynamic_cast<ACashbox*>(&vm);
  if (till == nullptr) {
    return PeekBool(vm, "HasQueue", false) && !PeekBool(vm, "CashierActive", false);
  }
  if (!till->HasQueue.Value()) return false;
  if (till->CashierHired() && till->CashierActive.Value()) return false;
  if (auto* generic = dynamic_cast<ModelCashbox*>(till)) {
    // The front customer may have paid and wait for a table: serving does not move it.
    const auto& queue = generic->CustomerQueue();
    auto* front = queue.empty() ? nullptr : queue.front().Get();
    auto* customer = dynamic_cast<core::mvvm::AViewModel*>(front);
    return customer == nullptr || PeekBool(*customer, "CheckoutVisible", true);
  }
  auto* cafe = dynamic_cast<ModelCashboxCaffe*>(till);
  if (cafe == nullptr) return true;
  const auto& queue = cafe->CustomerQueue();
  const auto* front = queue.empty() ? nullptr : queue.front().Get();
  if (front == nullptr) return false;
  if (front->OrderAmount > 0) {
    const auto* counter = cafe->batch.Get();
    return counter != nullptr && counter->Amount.Value() > 0;
  }
  // A complete order waits to pay; one that paid and waits for a table shows its sign.
  return !front->NoSeatVisible.Value();
}

void LookAtSeats(BotView& view, engine::World& world) {
  for (ModelSeatCaffe* seat : Live<ModelSeatCaffe>(world)) {
    ++view.seats;
    if (seat->IsDirty.Value()) ++view.dirtySeats;
    if (!seat->Locked()) ++view.freeSeats;
  }
}

long long PriceOf(const modules::progression::NodeLevelInfo& step) {
  long long sum = 0;
  if (step.cost) {
    for (const auto& entry : *step.cost) sum += entry.amount;
  }
  return sum;
}

void LookAtFloorAreas(BotView& view, engine::World& world) {
  ServiceInventory* inventory = ServiceInventory::Container().Resolve(true).Get();
  for (TriggerArea* area : Live<TriggerArea>(world)) {
    core::mvvm::AViewModel* vm = area->VM();
    if (vm == nullptr) continue;
    const engine::Vec3 where = BoxCentre(area->Hitbox(), area->OwnerTf());
    if (auto* pad = dynamic_cast<AUpgradePad*>(vm)) {
      if (dynamic_cast<modules::progression::ModelUpgradeTriggerRewarded*>(pad) != nullptr) {
        continue;  // adverts are for people
      }
      const auto* step = pad->NextUpgrade();
      if (step == nullptr || !pad->CanUpgrade.Value()) continue;
      const bool affordable = inventory != nullptr && step->cost && inventory->CanPay(*step->cost);
      std::string name = pad->node.Get() != nullptr ? pad->node.Get()->analyticsName : "";
      view.pads.push_back({where, PriceOf(*step), affordable, std::move(name)});
    } else if (area->property == "ChannelTriggerServe") {
      view.tills.push_back({where, TillNeedsServer(*vm)});
    } else if (area->property == "ChannelTriggerCashier") {
      auto* till = dynamic_cast<ACashbox*>(vm);
      const bool asleep = till != nullptr && till->CashierHired() && !till->CashierActive.Value();
      view.desks.push_back({where, asleep && till->HasQueue.Value()});
    }
  }
}

void LookAtButtons(BotView& view, engine::World& world) {
  for (core::mvvm::AViewModel* vm : Live<core::mvvm::AViewModel>(world)) {
    if (vm->TypeName() != "UiCollectButton") continue;
    if (!PeekBool(*vm, "Interactable", false)) continue;
    auto* rect = vm->Owner().GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const engine::Rect r = rect->ScreenRect();
    view.buttons.push_back({engine::Vec2{r.x + r.width / 2, r.y + r.height / 2}, vm->TypeName()});
  }
}

}  // namespace

bool BotView::Carries(Definition definition) const {
  return std::find(carriedKinds.begin(), carriedKinds.end(), definition) != carriedKinds.end();
}

int BotView::CarriedOf(Definition definition) const {
  return static_cast<int>(std::count(carriedKinds.begin(), carriedKinds.end(), definition));
}

BotView BotView::Look(engine::World& world) {
  BotView view;
  LookAtPlayer(view, world);
  LookAtPiles(view, world);
  LookAtMoney(view, world);
  LookAtFloorAreas(view, world);
  LookAtSeats(view, world);
  LookAtButtons(view, world);
  return view;
}

}  // namespace bistro::app
