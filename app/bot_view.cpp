/*
 * Builds the bot's picture of the venue from the live objects. Look empties the last picture,
 * reads the player and the carried stack, then walks the sets of stack interactors, money piles,
 * trigger areas, seats and collect buttons, sorting what it finds into lists. Interactors and
 * areas lead to a view model, whose dynamic type RolesOf maps to a role; the static casts further
 * down rest on that role, so the two must change together. Positions are those of the hitboxes,
 * where the character has to stand.
 */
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
#include "modules/new_level_ui/ui_collect_button.h"
#include "modules/player/model_player.h"
#include "modules/progression/a_upgrade_pad.h"
#include "modules/progression/model_upgrade_trigger_rewarded.h"
#include "modules/progression/unit_trigger_enter_model.h"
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
using modules::new_level_ui::UiCollectButton;
using modules::player::ModelPlayer;
using modules::progression::AUpgradePad;
using modules::progression::UnitTriggerEnterModel;
using modules::stacking::MergerCell;
using modules::stacking::ModelStackableBatch;
using modules::stacking::ModelStackableBuyer;
using modules::stacking::ModelStackableMerger;
using modules::stacking::ModelStackableRecycler;
using modules::stacking::StackInteractor;
using modules::triggers::TriggerArea;

// Calls `visit` with every live member of T's set, in the order they joined.
template <class T, class Visit>
void EachLive(engine::World& world, Visit visit) {
  for (const engine::Handle<T>& handle : BotView::Members<T>(world)) {
    T* member = handle.Get();
    if (member != nullptr && member->IsActiveAndEnabled()) visit(*member);
  }
}

// A bool the view model publishes under `name`, without the warning a missing one gives.
bool PeekBool(core::mvvm::AViewModel& vm, std::string_view name, bool fallback) {
  const auto* entry = vm.Properties().Find(name);
  if (entry == nullptr) return fallback;
  auto* value = vm.GetData<bool>(name);
  return value != nullptr ? value->Value() : fallback;
}

// The middle of the box is preferred because an object's own position may lie away from its
// hitbox; without a box that position has to do.
engine::Vec3 BoxCentre(engine::BoxCollider* box, const engine::Transform& fallback) {
  if (box == nullptr) return fallback.Position();
  return box->WorldBounds().Center();
}

// Null kinds are dropped here, so callers can pass a definition without checking it.
void AddOnce(std::vector<BotView::Definition>& kinds, BotView::Definition kind) {
  if (kind != nullptr && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
    kinds.push_back(kind);
  }
}

// What a person sees on a merger's cells: the kinds lying there wait for a partner, a free
// cell takes any kind the formulas combine, and the item a stack would pick up first is
// the one on the first occupied cell (or a result that found no cell).
void LookAtMerger(BotView::Station& station, const ModelStackableMerger& merger) {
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
    // Order decides what is ready. With cells A, B, where only A is in a formula, A goes to
    // `takes` and B is not listed, as A would be picked up first. With B, A, B is ready and A is
    // still listed in `takes`.
    if (merges(kind)) {
      AddOnce(station.takes, kind);
    } else if (!firstSeen) {
      AddOnce(station.ready, kind);
    }
    firstSeen = true;
  }
  // Results without a cell are listed whatever the cells hold, and without asking whether a
  // formula could use them.
  for (const auto& waiting : merger.Waiting()) {
    if (const auto* item = waiting.Get()) AddOnce(station.ready, item->Definition().Get());
  }
  // With every cell taken `pairs` stays empty, while `takes` still names the kinds that wait for a
  // partner.
  if (freeCell) {
    for (const auto& formula : merger.Formulas()) AddOnce(station.pairs, formula.source.Get());
  }
}

// A buyer without a configuration keeps an empty `takes`.
void LookAtBuyer(BotView::Station& station, const ModelStackableBuyer& buyer) {
  if (const auto* config = buyer.config.Get()) {
    for (const auto& kind : config->Definitions()) AddOnce(station.takes, kind.Get());
  }
}

// What a person sees at a till: a queue, nobody behind the till, and either goods on the
// counter for the first customer or that customer waiting to pay.
bool GenericTillNeedsServer(const ModelCashbox& till) {
  // The front customer may have paid and wait for a table: serving does not move it.
  const auto& queue = till.CustomerQueue();
  // A front customer who is gone or is not a view model gives null here, and the till then counts
  // as needing a server. So does one that does not publish the flag, through the fallback of true.
  auto* front = queue.empty() ? nullptr : queue.front().Get();
  auto* customer = dynamic_cast<core::mvvm::AViewModel*>(front);
  return customer == nullptr || PeekBool(*customer, "CheckoutVisible", true);
}

bool CafeTillNeedsServer(const ModelCashboxCaffe& till) {
  const auto& queue = till.CustomerQueue();
  const auto* front = queue.empty() ? nullptr : queue.front().Get();
  if (front == nullptr) return false;
  // While part of the order is outstanding, serving helps only if the counter holds goods: an
  // amount of 2 with an empty counter gives false, and with one item on it true.
  if (front->OrderAmount > 0) {
    const auto* counter = till.batch.Get();
    return counter != nullptr && counter->Amount.Value() > 0;
  }
  // A complete order waits to pay; one that paid and waits for a table shows its sign.
  return !front->NoSeatVisible.Value();
}

}  // namespace

bool BotView::Carries(Definition definition) const {
  return std::find(carriedKinds.begin(), carriedKinds.end(), definition) != carriedKinds.end();
}

// Carried items of one kind appear once each in the list, so this counts items and not kinds.
int BotView::CarriedOf(Definition definition) const {
  return static_cast<int>(std::count(carriedKinds.begin(), carriedKinds.end(), definition));
}

engine::Vec2 BotView::TapPoint(const engine::RectTransform& rect) {
  const engine::Rect r = rect.ScreenRect();
  return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
}

// Tries the casts once for each dynamic type and remembers the answer. The address of a type_info
// can be kept because the object lasts as long as the program; the comparison is by value, since
// one type may have more than one such object. The role must depend on the type alone: anything
// that differs between two objects of a type would be fixed by the first one seen.
BotView::Roles BotView::RolesOf(core::mvvm::AViewModel& vm) {
  const std::type_info& type = typeid(vm);
  for (const auto& [known, roles] : roles_) {
    if (*known == type) return roles;
  }
  Roles roles;
  if (dynamic_cast<ModelStackableBatch*>(&vm) != nullptr) {
    roles.pile = PileRole::kGoods;
  } else if (dynamic_cast<ModelStackableRecycler*>(&vm) != nullptr) {
    roles.pile = PileRole::kRecycler;
  } else if (dynamic_cast<ModelStackableMerger*>(&vm) != nullptr) {
    roles.pile = PileRole::kMerger;
  } else if (dynamic_cast<ModelStackableBuyer*>(&vm) != nullptr) {
    roles.pile = PileRole::kBuyer;
  }
  // The area role is worked out apart from the pile role, so one type can have both.
  if (auto* pad = dynamic_cast<AUpgradePad*>(&vm)) {
    // An advert pad is an upgrade pad as well, so it has to be told apart inside this branch.
    roles.area = dynamic_cast<modules::progression::ModelUpgradeTriggerRewarded*>(pad) != nullptr
                     ? AreaRole::kAdvertPad
                     : AreaRole::kPad;
  } else if (dynamic_cast<UnitTriggerEnterModel*>(&vm) != nullptr) {
    roles.area = AreaRole::kWindowPad;
  } else if (dynamic_cast<ModelCashbox*>(&vm) != nullptr) {
    roles.area = AreaRole::kVenueTill;
  } else if (dynamic_cast<ModelCashboxCaffe*>(&vm) != nullptr) {
    // The general till comes after the two special ones, which derive from it; tested earlier, it
    // would claim them both.
    roles.area = AreaRole::kCafeTill;
  } else if (dynamic_cast<ACashbox*>(&vm) != nullptr) {
    roles.area = AreaRole::kTill;
  }
  roles_.emplace_back(&type, roles);
  return roles;
}

// Hands out the next station of the list, reusing those of the last look and the storage of their
// vectors. The position is left as it was, so the caller must set it. The reference holds only
// until the list grows again.
BotView::Station& BotView::NextStation(std::vector<Station>& stations, std::size_t& used) {
  if (used == stations.size()) stations.emplace_back();
  Station& station = stations[used++];
  station.takes.clear();
  station.pairs.clear();
  station.ready.clear();
  return station;
}

void BotView::LookAtPiles(engine::World& world) {
  std::size_t usedMergers = 0;
  std::size_t usedBuyers = 0;
  EachLive<StackInteractor>(world, [&](StackInteractor& interactor) {
    core::mvvm::AViewModel* vm = interactor.VM();
    if (vm == nullptr) return;
    const engine::Vec3 where = BoxCentre(interactor.Hitbox(), interactor.OwnerTf());
    // The role names the type that RolesOf found by dynamic_cast, which is what allows the static
    // casts in these cases.
    switch (RolesOf(*vm).pile) {
      case PileRole::kNone:
        break;
      case PileRole::kGoods: {
        auto& batch = static_cast<ModelStackableBatch&>(*vm);
        const Pile pile{where, batch.definition.Get(), batch.Amount.Value(), batch.FreeSlots()};
        // The channel tells which way goods move. A batch with an interactor for each direction
        // appears in both lists, each time at the place of that interactor's own hitbox.
        if (interactor.property == "ChannelStackPop") pickups.push_back(pile);
        if (interactor.property == "ChannelStackPush") drops.push_back(pile);
        break;
      }
      case PileRole::kRecycler: {
        const auto& recycler = static_cast<ModelStackableRecycler&>(*vm);
        // A recycler that lists no kinds gets one entry with a null kind; one that lists three
        // gets three entries at the same place.
        if (recycler.recyclable.empty()) recyclers.push_back({where, nullptr, 0, 1});
        for (const auto& kind : recycler.recyclable) recyclers.push_back({where, kind.Get(), 0, 1});
        break;
      }
      case PileRole::kMerger: {
        Station& station = NextStation(mergers, usedMergers);
        station.position = where;
        LookAtMerger(station, static_cast<ModelStackableMerger&>(*vm));
        break;
      }
      case PileRole::kBuyer: {
        Station& station = NextStation(buyers, usedBuyers);
        station.position = where;
        LookAtBuyer(station, static_cast<ModelStackableBuyer&>(*vm));
        break;
      }
    }
  });
  // Cuts off what is left from a fuller look: with three mergers last time and two now, the third
  // is removed. Look does not clear these two lists itself, so this must run even when no
  // interactor was found.
  mergers.resize(usedMergers);
  buyers.resize(usedBuyers);
}

// Adds up the amounts of the cost entries, so 100 and 5 give 105, and a step without a cost gives
// 0. It serves to compare prices; whether the step can be paid is asked of the inventory.
long long BotView::PriceOf(const modules::progression::NodeLevelInfo& step) {
  long long sum = 0;
  if (step.cost) {
    for (const auto& entry : *step.cost) sum += entry.amount;
  }
  return sum;
}

// No next step means no pad. The name is a view into the node's own text, not a copy, so a pad
// must not outlive its node.
void BotView::AddPad(const engine::Vec3& where, const modules::progression::NodeLevelInfo* step,
                     const modules::progression::ProgressionNode* node, ServiceInventory* inventory,
                     bool opensWindow) {
  if (step == nullptr) return;
  // A step without a cost is still listed, with a price of 0, but as not affordable.
  const bool affordable = inventory != nullptr && step->cost && inventory->CanPay(*step->cost);
  const std::string_view name = node != nullptr ? std::string_view(node->analyticsName) : "";
  pads.push_back({where, PriceOf(*step), affordable, name, opensWindow});
}

void BotView::LookAtFloorAreas(engine::World& world) {
  ServiceInventory* inventory = Service<ServiceInventory>(world);
  EachLive<TriggerArea>(world, [&](TriggerArea& area) {
    core::mvvm::AViewModel* vm = area.VM();
    if (vm == nullptr) return;
    const engine::Vec3 where = BoxCentre(area.Hitbox(), area.OwnerTf());
    const AreaRole role = RolesOf(*vm).area;
    // Left out of the list altogether, so the bot does not see these pads as something to buy.
    if (role == AreaRole::kAdvertPad) return;
    if (role == AreaRole::kPad) {
      auto& pad = static_cast<AUpgradePad&>(*vm);
      if (pad.CanUpgrade.Value())
        AddPad(where, pad.NextUpgrade(), pad.node.Get(), inventory, false);
      return;
    }
    // Stood on, it opens the upgrade window, where the menus buy the step.
    if (role == AreaRole::kWindowPad) {
      auto& pad = static_cast<UnitTriggerEnterModel&>(*vm);
      if (pad.CanUpgrade.Value())
        AddPad(where, pad.NextUpgrade(), pad.Node().Get(), inventory, true);
      return;
    }
    // The pad roles have all returned by now, so whatever is not kOther is a till. A new role that
    // is not a till must return before this cast.
    auto* till = role == AreaRole::kOther ? nullptr : static_cast<ACashbox*>(vm);
    if (area.property == "ChannelTriggerServe") {
      bool needed = false;
      if (till == nullptr) {
        // Serves view models that are not an ACashbox but publish the same flags. One without a
        // queue flag is taken as not needing anybody.
        needed = PeekBool(*vm, "HasQueue", false) && !PeekBool(*vm, "CashierActive", false);
      } else if (till->HasQueue.Value() && !(till->CashierHired() && till->CashierActive.Value())) {
        needed = role == AreaRole::kVenueTill
                     ? GenericTillNeedsServer(static_cast<ModelCashbox&>(*till))
                 : role == AreaRole::kCafeTill
                     ? CafeTillNeedsServer(static_cast<ModelCashboxCaffe&>(*till))
                     : true;
      }
      // A till is listed even when it needs nobody; the flag carries the difference.
      tills.push_back({where, needed});
    } else if (area.property == "ChannelTriggerCashier") {
      // Marks the desk only when a hired cashier has stopped working and customers are queuing. A
      // desk with nobody hired is listed with the flag down.
      const bool asleep = till != nullptr && till->CashierHired() && !till->CashierActive.Value();
      desks.push_back({where, asleep && till->HasQueue.Value()});
    }
  });
}

void BotView::Look(engine::World& world) {
  // Everything is reset before the player is looked for, so a look without an active player leaves
  // no old position or load behind.
  hasPlayer = false;
  player = engine::Vec3(0.0f);
  carried = 0;
  capacity = 0;
  carriedKinds.clear();
  pickups.clear();
  drops.clear();
  recyclers.clear();
  money.clear();
  pads.clear();
  tills.clear();
  desks.clear();
  seats = 0;
  freeSeats = 0;
  dirtySeats = 0;
  buttons.clear();

  ModelPlayer* me = Service<ModelPlayer>(world);
  if (me != nullptr && me->IsActiveAndEnabled()) {
    hasPlayer = true;
    player = me->OwnerTf().Position();
    if (modules::stacking::ModelStack* stack = me->Stack()) {
      carried = stack->Count();
      capacity = stack->Capacity();
      for (const auto& item : stack->Stack()) {
        // Items that are gone or have no definition are skipped, so carriedKinds can be shorter
        // than `carried`.
        if (auto* stackable = item.Get(); stackable != nullptr && stackable->Definition().Get()) {
          carriedKinds.push_back(stackable->Definition().Get());
        }
      }
    }
  }
  LookAtPiles(world);
  EachLive<ModelLootableBatch>(world, [&](ModelLootableBatch& pile) {
    // Empty piles stay in the set and would otherwise draw the bot to a place with nothing to
    // take.
    if (pile.Amount.Value() > 0) money.push_back(BoxCentre(pile.Hitbox(), pile.OwnerTf()));
  });
  LookAtFloorAreas(world);
  EachLive<ModelSeatCaffe>(world, [&](ModelSeatCaffe& seat) {
    ++seats;
    if (seat.IsDirty.Value()) ++dirtySeats;
    // Dirty and free are counted separately; whether a dirty seat is also free is up to Locked().
    if (!seat.Locked()) ++freeSeats;
  });
  EachLive<UiCollectButton>(world, [&](UiCollectButton& button) {
    // A button that does not publish the flag counts as not ready and is left out.
    if (!PeekBool(button, "Interactable", false)) return;
    if (auto* rect = button.Owner().GetComponent<engine::RectTransform>()) {
      buttons.push_back({TapPoint(*rect), "UiCollectButton"});
    }
  });
}

}  // namespace bistro::app
