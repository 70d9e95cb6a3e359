/*
 * Builds a small cafe in code so that customer tests need no content files. A test asks
 * `CafeWorld` for goods, piles, seats, doors, a till and customers, then moves time forward with
 * Frame(), Frames() or RunUntil(). Game objects belong to the world, while definitions, nodes and
 * templates belong to the fixture and are linked by handles, so they have to outlive the world's
 * objects. The pointers to the counter's parts stay null until Till() is called.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "core/pooling/prefab_pool.h"
#include "engine/math/spline_container.h"
#include "engine/math/vec.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/customers/caffe/customer_caffe_spawn_point.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/service_customer_caffe_spawner.h"
#include "modules/customers/goods_definition.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::customers::testing {

// A code-built cafe on the virtual clock: goods, a counter with its pile, money piles,
// seats, doors and a customer template. Customers' agents are switched off, so the
// customers' own logic runs without a navigation mesh; `walk` puts every customer on the
// point its state asked for after each frame, as a perfect walker would.
class CafeWorld {
 public:
  // Tests turn seconds into frames at 60 a second, so changing this alters the meaning of their
  // counts.
  static constexpr float kFrame = 1.0f / 60.0f;

  CafeWorld() {
    engine::WorldOptions options;
    // The world gets only the address of `prefs`, which is declared before it and so is alive for
    // the world's whole life.
    options.prefs = &prefs;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
  }
  ~CafeWorld() {
    // The order matters: the tween runner is built on the world, and the world's objects hold
    // handles to goods, nodes and templates. Left to the default order, those private members
    // would be destroyed first, since they are declared after the world.
    tweens.reset();
    world.reset();
    nodes_.clear();
  }
  CafeWorld(const CafeWorld&) = delete;
  CafeWorld& operator=(const CafeWorld&) = delete;

  void Frame() {
    world->Frame(kFrame);
    if (!walk) return;
    // Runs after the world's frame, so a customer's state finds itself at its target in the next
    // frame at the earliest.
    for (const auto& handle : caffe::ModelCustomerCaffe::Set().List()) {
      if (caffe::ModelCustomerCaffe* c = handle.Get()) c->Tf().SetPosition(c->LastTarget());
    }
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until `done` holds, at most `limit`; how many ran, or -1 when it never held.
  int RunUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      // Tested before the frame, so 0 means it held already; the check after the loop covers the
      // final frame.
      if (done()) return i;
      Frame();
    }
    return done() ? limit : -1;
  }

  // Goods with `tips`; with a `cost` its items are finished upgradeable products worth it.
  GoodsDefinition& Goods(const std::string& name, int tips, int cost = 0) {
    // The lambda runs later, at each spawn, and so takes name and cost by value.
    auto prefab = std::make_unique<engine::FunctionTemplate>(name, [name, cost](engine::World& w) {
      auto root = std::make_unique<engine::GameObject>(w, name);
      if (cost > 0) {
        auto& product = root->AddComponent<conveyor::ModelStackableUpgradeable>();
        product.cost1 = cost;
        product.UpgradeBake1.SetValue(1.0f);
      } else {
        root->AddComponent<stacking::ModelStackable>();
      }
      return root;
    });
    auto goods = std::make_unique<GoodsDefinition>();
    goods->SetName(name);
    // The handle is taken from the raw pointer before ownership moves into `templates_`. The
    // objects stay where they are on the heap when the vectors grow, which keeps this handle and
    // the returned reference valid.
    goods->prefab = engine::Handle<engine::Template>(prefab.get());
    goods->tips = tips;
    templates_.push_back(std::move(prefab));
    goods_.push_back(std::move(goods));
    return *goods_.back();
  }

  progression::ProgressionNode& Node(const std::string& guid, int level) {
    auto node = std::make_unique<progression::ProgressionNode>();
    node->SetGuid(guid);
    node->analyticsName = guid;
    // The level saved in prefs comes first; SetLevel() runs only when it differs from the wanted
    // one, so a node already there causes no change.
    node->Load(prefs);
    if (level != node->Level().Value()) node->SetLevel(level, false);
    nodes_.push_back(std::move(node));
    return *nodes_.back();
  }

  // An object configured before its components are created, as content is.
  template <class Configure>
  engine::GameObject& Build(const std::string& name, const engine::Vec3& position,
                            Configure configure) {
    engine::GameObject& object = world->CreateObject(name);
    object.SetActive(false);
    object.Tf().SetLocalPosition(position);
    // Runs at once and before the object is switched on, so pointers filled in by the callback are
    // ready when Build() returns, and fields it sets are in place before activation.
    configure(object);
    object.SetActive(true);
    return object;
  }

  stacking::ModelStackableBatch& Pile(stacking::StackableDefinition* kind, int capacity,
                                      const engine::Vec3& position) {
    stacking::ModelStackableBatch* pile = nullptr;
    Build("Pile", position, [&](engine::GameObject& o) {
      pile = &o.AddComponent<stacking::ModelStackableBatch>();
      if (kind != nullptr) pile->definition = engine::Handle<stacking::StackableDefinition>(kind);
    });
    pile->Capacity.SetValue(capacity);
    return *pile;
  }

  looting::ModelLootableBatch& MoneyPile(const engine::Vec3& position) {
    looting::ModelLootableBatch* pile = nullptr;
    Build("Money", position,
          [&](engine::GameObject& o) { pile = &o.AddComponent<looting::ModelLootableBatch>(); });
    return *pile;
  }

  // A straight queue line from `start` (the till) to `end`.
  engine::SplineContainer& Line(const engine::Vec3& start, const engine::Vec3& end) {
    engine::SplineContainer* made = nullptr;
    Build("Line", engine::kVec3Zero, [&](engine::GameObject& o) {
      made = &o.AddComponent<engine::SplineContainer>();
      made->kind = engine::SplineKind::kLinear;
      made->knots = {start, end};
    });
    return *made;
  }

  // The counter: a pile of `goods`, a money pile, a 10-unit line along +x, a hired cashier
  // who never sleeps and `cooldown` seconds of service.
  caffe::ModelCashboxCaffe& Till(GoodsDefinition& goods, float cooldown = 1.0f) {
    // The parts are kept in public members for tests to reach; a second call makes new ones and
    // redirects these pointers.
    counterPile = &Pile(&goods, 0, {0.0f, 0.0f, -1.0f});
    till = &MoneyPile({-1.0f, 0.0f, 0.0f});
    line = &Line(engine::kVec3Zero, {10.0f, 0.0f, 0.0f});
    cashier = &Node("cashier", 1);
    caffe::ModelCashboxCaffe* box = nullptr;
    Build("Till", engine::kVec3Zero, [&](engine::GameObject& o) {
      box = &o.AddComponent<caffe::ModelCashboxCaffe>();
      box->batch = engine::Handle<stacking::ModelStackableBatch>(counterPile);
      box->capacity = 20;
      box->batchLootable = engine::Handle<looting::ModelLootableBatch>(till);
      box->queueSpline = engine::Handle<engine::SplineContainer>(line);
      box->nodeCashier = engine::Handle<progression::ProgressionNode>(cashier);
      box->nodeCashierUpgrade.levels = {CashboxLevel{cooldown}};
    });
    return *box;
  }

  caffe::ModelSeatCaffe& Seat(const engine::Vec3& position, float timeToEat = 2.0f) {
    // One kind of garbage is made on first use and shared by the seats, so its items share one
    // pool.
    if (garbage_ == nullptr) garbage_ = &Goods("garbage", 0);
    stacking::ModelStackableBatch& dishes = Pile(garbage_, 10, position);
    looting::ModelLootableBatch& tips = MoneyPile(position + engine::Vec3{0.0f, 0.0f, 1.0f});
    caffe::ModelSeatCaffe* seat = nullptr;
    Build("Seat", position, [&](engine::GameObject& o) {
      seat = &o.AddComponent<caffe::ModelSeatCaffe>();
      seat->timeToEat = timeToEat;
      seat->garbageBatch = engine::Handle<stacking::ModelStackableBatch>(&dishes);
      seat->tipsBatch = engine::Handle<looting::ModelLootableBatch>(&tips);
    });
    return *seat;
  }

  caffe::CustomerCaffeSpawnPoint& Door(const engine::Vec3& position) {
    caffe::CustomerCaffeSpawnPoint* door = nullptr;
    Build("Door", position,
          [&](engine::GameObject& o) { door = &o.AddComponent<caffe::CustomerCaffeSpawnPoint>(); });
    return *door;
  }

  // The customer template: the customer, its switched-off agent and its cart.
  const engine::Handle<engine::Template>& CustomerTemplate(int cartCapacity = 10) {
    // Built once, so `cartCapacity` counts only in the first call. Customer() and
    // PooledCustomers() ask with the default of 10; a test that wants another capacity must call
    // this before either of them.
    if (!customer_) {
      customer_ =
          std::make_unique<engine::FunctionTemplate>("Customer", [cartCapacity](engine::World& w) {
            auto root = std::make_unique<engine::GameObject>(w, "Customer");
            auto& agent = root->AddComponent<engine::NavAgent>();
            agent.stoppingDistance = 0.1f;
            agent.SetEnabled(false);
            auto& cart = root->AddComponent<ModelCustomerStack>();
            cart.channelCapacity.levels = {cartCapacity};
            root->AddComponent<caffe::ModelCustomerCaffe>().stack =
                engine::Handle<ModelCustomerStack>(&cart);
            return root;
          });
      customerHandle_ = engine::Handle<engine::Template>(customer_.get());
    }
    return customerHandle_;
  }

  // A customer from the pool, sent in at `door` with an order of `amount`.
  caffe::ModelCustomerCaffe& Customer(caffe::CustomerCaffeSpawnPoint& door, int amount) {
    const auto& prefab = CustomerTemplate();
    auto* customer =
        core::pooling::PrefabPool<caffe::ModelCustomerCaffe>::Instance(prefab).Spawn(*world);
    // Needed after each spawn, since the pool may hand back a customer from an earlier visit;
    // Init() gives it the door and the order of this one.
    customer->Init(prefab, door, amount);
    return *customer;
  }

  std::size_t PooledCustomers() {
    return core::pooling::PrefabPool<caffe::ModelCustomerCaffe>::Instance(CustomerTemplate())
        .ReadyCount();
  }

  engine::MemoryPrefs prefs;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
  // Set to false to leave customers where they are instead of placing them on their targets.
  bool walk = true;

  // Null until Till() runs. The world owns the first three, and `nodes_` owns the cashier.
  stacking::ModelStackableBatch* counterPile = nullptr;
  looting::ModelLootableBatch* till = nullptr;
  engine::SplineContainer* line = nullptr;
  progression::ProgressionNode* cashier = nullptr;

 private:
  std::vector<std::unique_ptr<engine::FunctionTemplate>> templates_;
  std::vector<std::unique_ptr<GoodsDefinition>> goods_;
  std::vector<std::unique_ptr<progression::ProgressionNode>> nodes_;
  std::unique_ptr<engine::FunctionTemplate> customer_;
  engine::Handle<engine::Template> customerHandle_;
  GoodsDefinition* garbage_ = nullptr;
};

}  // namespace modules::customers::testing
