/*
 * Tells the type registry which assets, records and components the customers module offers, and
 * which of their members content can fill in. Each entry ties a string name to a C++ type or
 * member, and many numeric fields carry a check on their range. RegisterTypes() is the way in and
 * runs one helper per group: shared types, cafe, eatery, cleaners. The strings are separate from
 * the C++ names, so renaming a member leaves content alone, while changing a string changes the
 * name content has to use.
 */
#include "modules/customers/customers_types.h"
#include "engine/content/field_checks.h"

#include <string>
#include <utility>

#include "core/mvvm/a_binding.h"
#include "core/utils/float_range.h"
#include "core/utils/int_range.h"
#include "engine/content/type_registry.h"
#include "engine/math/spline_container.h"
#include "engine/navigation/nav_agent.h"
#include "engine/presentation/animator.h"
#include "modules/customers/a_cashbox.h"
#include "modules/customers/caffe/customer_caffe_spawn_point.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/service_customer_caffe_spawner.h"
#include "modules/customers/cashbox_level.h"
#include "modules/customers/cleaners/model_caffe_cleaner.h"
#include "modules/customers/customer_collect_point.h"
#include "modules/customers/customer_spawn_timer.h"
#include "modules/customers/eatery/customer_eatery_spawn_point.h"
#include "modules/customers/eatery/model_customer_eatery.h"
#include "modules/customers/eatery/service_customer_eatery_spawner.h"
#include "modules/customers/goods_definition.h"
#include "modules/customers/model_cashbox.h"
#include "modules/customers/model_customer_counter.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/customers/model_tips_collector.h"
#include "modules/customers/order_variant_unlocker.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table_types.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::customers {

namespace {

void RegisterCommon(engine::TypeRegistry& registry) {
  // Registered as a kind of StackableDefinition, since a pile's `definition` can be goods;
  // CustomerCollectPoint::Product() counts on this when it casts. Tips of 0 pass the check,
  // negative ones do not.
  registry.Asset<GoodsDefinition>("GoodsDefinition")
      .Base<stacking::StackableDefinition>()
      .Field("tips", &GoodsDefinition::tips, engine::checks::NotNegative<int>());
  // A service must take some time: 0 is refused here, although it is the member's default, so a
  // row has to state its own `cooldown`.
  registry.Record<CashboxLevel>("CashboxLevel")
      .Field("cooldown", &CashboxLevel::cooldown, engine::checks::Positive<float>());
  // The table's rows are CashboxLevel records, so the record is registered just before it.
  progression::RegisterProgressionTable<CashboxLevel>(registry, "ProgressionTableCashboxLevel");
  // These three values shape the delay, minCooldown + r² × noise. A spread below 0 would turn the
  // range r is drawn from upside down; a spread of 0 makes r 0 and the delay exactly
  // `minCooldown`. `Timer` is not listed because it is the running countdown, not configuration.
  registry.Record<CustomerSpawnTimer>("CustomerSpawnTimer")
      .Field("minCooldown", &CustomerSpawnTimer::minCooldown, engine::checks::NotNegative<float>())
      .Field("noiseScrolling", &CustomerSpawnTimer::noiseScrolling,
             engine::checks::NotNegative<float>())
      .Field("noiseSpread", &CustomerSpawnTimer::noiseSpread, engine::checks::NotNegative<float>());

  // The members taken from ACashbox are listed one by one, because the registered base is
  // ProgressionBuilding. The cafe till below repeats them, so a new ACashbox setting that content
  // should reach has to be added in both places. `batch` belongs to this class itself. The check
  // on `cashierActiveTime` covers both ends of the range.
  registry.Component<ModelCashbox>("ModelCashbox")
      .Base<progression::ProgressionBuilding>()
      .Field("nodeCashier", &ACashbox::nodeCashier)
      .Field("cashierSleepAllowed", &ACashbox::cashierSleepAllowed)
      .Field("nodeCashierUpgrade", &ACashbox::nodeCashierUpgrade)
      .Field("step", &ACashbox::step, engine::checks::NotNegative<float>())
      .Field("queueSpline", &ACashbox::queueSpline)
      .Field("batch", &ModelCashbox::batch)
      .Field("hitAnimation", &ACashbox::hitAnimation)
      .Field("activatorAnimation", &ACashbox::activatorAnimation)
      .Field("cashierActiveTime", &ACashbox::cashierActiveTime,
             engine::checks::RangeEnds<float>({}, engine::checks::NotNegative<float>()));
  // The capacity check runs on each row of `channelCapacity`: a value must be at least 1 and no
  // more than kMaxSlots. Offering a larger stack in content therefore means raising kMaxSlots
  // first.
  registry.Component<ModelCustomerStack>("ModelCustomerStack")
      .Field("anchor", &ModelCustomerStack::anchor)
      .Field("lerpForce", &ModelCustomerStack::lerpForce, engine::checks::NotNegative<float>())
      .Field("cooldown", &ModelCustomerStack::cooldown, engine::checks::NotNegative<float>())
      .Field("vibrate", &ModelCustomerStack::vibrate)
      .Field("channelCapacity", &ModelCustomerStack::channelCapacity,
             {progression::EachRow<int>(
                 engine::checks::PositiveUpTo<int>(ModelCustomerStack::kMaxSlots))})
      .Field("animator", &ModelCustomerStack::animator);
  // `SplineLength` is public but not listed, as OnCreate() measures it from `queueSpline`. A
  // `step` of 0 passes and puts the whole queue on one point.
  registry.Component<CustomerCollectPoint>("CustomerCollectPoint")
      .Field("batch", &CustomerCollectPoint::batch)
      .Field("queueSpline", &CustomerCollectPoint::queueSpline)
      .Field("step", &CustomerCollectPoint::step, engine::checks::NotNegative<float>());
  registry.Component<ModelTipsCollector>("ModelTipsCollector")
      .Field("tipsAmount", &ModelTipsCollector::tipsAmount, engine::checks::NotNegative<int>())
      .Field("customerAnchor", &ModelTipsCollector::customerAnchor)
      .Field("tipsBatch", &ModelTipsCollector::tipsBatch);
  // Registered without fields of its own: content can attach it but has nothing to set on it.
  registry.Component<ModelCustomerCounter>("ModelCustomerCounter");
  registry.Component<OrderVariantUnlocker>("OrderVariantUnlocker")
      .Base<core::mvvm::ABinding>()
      .Field("definition", &OrderVariantUnlocker::definition);
}

// The using-directive stays inside the function, so the cafe names do not mix with those of the
// other venues in this namespace.
void RegisterCaffe(engine::TypeRegistry& registry) {
  using namespace caffe;
  registry.Component<CustomerCaffeSpawnPoint>("CustomerCaffeSpawnPoint");
  // A multiplier below 0 would lower the customer cap as seats are added, so it is refused. The
  // "*" applies the check to both ends of every row in `demandBySeats`, which bounds the size of a
  // single order. An empty table has no row to check; Spawn() deals with that case by warning once
  // and sending nobody in.
  registry.Component<ServiceCustomerCaffeSpawner>("ServiceCustomerCaffeSpawner")
      .Field("minCustomers", &ServiceCustomerCaffeSpawner::minCustomers,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount))
      .Field("addCustomersMultiplier", &ServiceCustomerCaffeSpawner::addCustomersMultiplier,
             engine::checks::NotNegative<float>())
      .Field("demandBySeats", &ServiceCustomerCaffeSpawner::demandBySeats,
             engine::checks::RangeEnds<int>(
                 {"*"}, engine::checks::UpTo<int>(engine::checks::kMaxContentCount)))
      .Field("timer", &ServiceCustomerCaffeSpawner::timer)
      .Field("prefab", &ServiceCustomerCaffeSpawner::prefab)
      .Field("spawnAfterBuy", &ServiceCustomerCaffeSpawner::spawnAfterBuy);
  // The shared ACashbox members carry the same checks as in ModelCashbox, so a limit changed there
  // should be changed here too. `batch`, `capacity` and `batchLootable` are this till's own, and
  // `capacity` must be at least 1.
  registry.Component<ModelCashboxCaffe>("ModelCashboxCaffe")
      .Base<progression::ProgressionBuilding>()
      .Field("cashierSleepAllowed", &ACashbox::cashierSleepAllowed)
      .Field("batch", &ModelCashboxCaffe::batch)
      .Field("capacity", &ModelCashboxCaffe::capacity,
             engine::checks::PositiveUpTo<int>(engine::checks::kMaxContentCount))
      .Field("step", &ACashbox::step, engine::checks::NotNegative<float>())
      .Field("hitAnimation", &ACashbox::hitAnimation)
      .Field("cashierActiveTime", &ACashbox::cashierActiveTime,
             engine::checks::RangeEnds<float>({}, engine::checks::NotNegative<float>()))
      .Field("nodeCashier", &ACashbox::nodeCashier)
      .Field("nodeCashierUpgrade", &ACashbox::nodeCashierUpgrade)
      .Field("queueSpline", &ACashbox::queueSpline)
      .Field("batchLootable", &ModelCashboxCaffe::batchLootable)
      .Field("activatorAnimation", &ACashbox::activatorAnimation);
  // The order size is not a field here: the spawner rolls it for each customer and passes it to
  // Init(). `skinAmount` must be at least 1.
  registry.Component<ModelCustomerCaffe>("ModelCustomerCaffe")
      .Field("skinAmount", &ModelCustomerCaffe::skinAmount,
             engine::checks::PositiveUpTo<int>(engine::checks::kMaxContentCount))
      .Field("stack", &ModelCustomerCaffe::stack);
  // A `timeToEat` of 0 is accepted: EatAtSeat() then finds its countdown used up on every call and
  // removes one item per frame.
  registry.Component<ModelSeatCaffe>("ModelSeatCaffe")
      .Field("timeToEat", &ModelSeatCaffe::timeToEat, engine::checks::NotNegative<float>())
      .Field("tipsBatch", &ModelSeatCaffe::tipsBatch)
      .Field("garbageBatch", &ModelSeatCaffe::garbageBatch)
      .Field("anchor", &ModelSeatCaffe::anchor);
}

void RegisterEatery(engine::TypeRegistry& registry) {
  using namespace eatery;
  registry.Component<CustomerEaterySpawnPoint>("CustomerEaterySpawnPoint");
  // Set up much like the cafe spawner, but with `cashbox` and `orderVariants` in place of
  // `spawnAfterBuy`.
  registry.Component<ServiceCustomerEaterySpawner>("ServiceCustomerEaterySpawner")
      .Field("minCustomers", &ServiceCustomerEaterySpawner::minCustomers,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount))
      .Field("addCustomersMultiplier", &ServiceCustomerEaterySpawner::addCustomersMultiplier,
             engine::checks::NotNegative<float>())
      .Field("demandBySeats", &ServiceCustomerEaterySpawner::demandBySeats)
      .Field("timer", &ServiceCustomerEaterySpawner::timer)
      .Field("prefab", &ServiceCustomerEaterySpawner::prefab)
      .Field("cashbox", &ServiceCustomerEaterySpawner::cashbox)
      .Field("orderVariants", &ServiceCustomerEaterySpawner::orderVariants);
  // The same two settings as the cafe customer, listed again because neither class names a
  // registered base they could share.
  registry.Component<ModelCustomerEatery>("ModelCustomerEatery")
      .Field("skinAmount", &ModelCustomerEatery::skinAmount,
             engine::checks::PositiveUpTo<int>(engine::checks::kMaxContentCount))
      .Field("stack", &ModelCustomerEatery::stack);
}

void RegisterCleaners(engine::TypeRegistry& registry) {
  using cleaners::ModelCaffeCleaner;
  // `Seat` is left out because the cleaner picks it by itself at run time. `cleanRadius` has to be
  // above 0 for any cleaning to happen, since the distance test is strict.
  registry.Component<ModelCaffeCleaner>("ModelCaffeCleaner")
      .Field("definition", &ModelCaffeCleaner::definition)
      .Field("agent", &ModelCaffeCleaner::agent)
      .Field("parking", &ModelCaffeCleaner::parking)
      .Field("cleanRadius", &ModelCaffeCleaner::cleanRadius, engine::checks::NotNegative<float>());
}

}  // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
  // The shared group goes first, so the CustomerSpawnTimer record is in place before the cafe
  // spawner registers its `timer` field. A new record used by several venues belongs in that
  // group.
  RegisterCommon(registry);
  RegisterCaffe(registry);
  RegisterEatery(registry);
  RegisterCleaners(registry);
}

}  // namespace modules::customers
