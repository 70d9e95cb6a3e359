/*
 * Runs a game world: it owns the object tree, takes components through their lifecycle and moves
 * time, physics, tasks and navigation forward with each Frame. New objects enter through Adopt,
 * which attaches, counts and links them before activation calls their steps. Destroy only queues,
 * and the queue is worked off near the end of the frame. Lifecycle steps may add or remove
 * components and objects, so the loops that call them go by index or over handles, and removed
 * objects stay in memory until the frame closes.
 */
#include "engine/world/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/screen/screen.h"
#include "engine/world/world_random.h"

namespace engine {

namespace {

// One frame-loop thread: the current world is a plain pointer.
World* currentWorld = nullptr;

// Worlds alive, oldest first.
std::vector<World*>& LiveWorlds() {
  // Built on first use, so a world made during static initialisation still finds the list ready.
  static std::vector<World*> worlds;
  return worlds;
}

// The pointer is compared and not dereferenced, so it may belong to a world that is already gone.
bool WorldAlive(const World* world) {
  const auto& worlds = LiveWorlds();
  return world != nullptr && std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

World* NewestWorldAlive() {
  const auto& worlds = LiveWorlds();
  return worlds.empty() ? nullptr : worlds.back();
}

}  // namespace

World& World::Current() {
  if (currentWorld == nullptr) {
    throw std::logic_error(
        "No current world: a game's state lives in its World (make one, or enter a "
        "World::Scope)");
  }
  return *currentWorld;
}

World* World::CurrentOrNull() {
  return currentWorld;
}

// A scope entered on the world that is already current records no switch, and its end then leaves
// the current world alone.
World::Scope::Scope(World& world) : previous_(currentWorld), switched_(currentWorld != &world) {
  currentWorld = &world;
}

World::Scope::~Scope() {
  // The previous world may have been destroyed inside the scope; the newest living one then takes
  // over, or none.
  if (switched_) currentWorld = WorldAlive(previous_) ? previous_ : NewestWorldAlive();
}

WorldState& CurrentState() {
  return World::Current().State();
}

WorldState& StateOf(World& world) {
  return world.State();
}

Random& GlobalRandom() {
  return CurrentState().GlobalRandom();
}

Random& PickRandom() {
  return CurrentState().PickRandom();
}

// Prefs and clock passed in the options are borrowed; for a missing one the world makes its own.
// Borrowed prefs must outlive the world, because the destructor flushes them. The new world
// becomes current and stays so without a scope.
World::World(WorldOptions options)
    : devBuild_(options.devBuild),
      scenes_(options.scenes),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      physics_(std::make_unique<PhysicsWorld>()),
      navigation_(std::make_unique<NavigationWorld>(time_)) {
  if (options.prefs != nullptr) {
    prefs_ = options.prefs;
  } else {
    ownedPrefs_ = std::make_unique<MemoryPrefs>();
    prefs_ = ownedPrefs_.get();
  }
  if (options.wallClock != nullptr) {
    wallClock_ = options.wallClock;
  } else {
    ownedWallClock_ = std::make_unique<SystemWallClock>();
    wallClock_ = ownedWallClock_.get();
  }
  LiveWorlds().push_back(this);
  currentWorld = this;
}

World::~World() {
  World* const before = currentWorld;
  // Hooks and destroy steps that ask for the current world must reach the one being torn down.
  currentWorld = this;
  teardownHooks_.Dispatch();
  tearingDown_ = true;
  // Steps of one root may destroy another or add new ones, so the loop runs over a separate list
  // of handles and skips those that have emptied.
  std::vector<Handle<GameObject>> roots;
  for (auto& root : roots_) roots.emplace_back(root.get());
  for (auto& root : roots) {
    if (root) DestroyTree(*root);
  }
  tasks_.CancelAll();
  deadComponents_.clear();
  deadObjects_.clear();
  roots_.clear();
  // The objects have left their slots and sets; the state they left goes after them.
  state_.Clear();
  prefs_->Flush();
  // The world leaves the list before its successor is chosen; otherwise it would find itself alive
  // and stay current as a dangling pointer.
  std::erase(LiveWorlds(), this);
  currentWorld = WorldAlive(before) ? before : NewestWorldAlive();
}

void World::SetTimeScale(float scale) {
  // A negative scale becomes zero, which keeps scaled time from running backwards.
  time_.timeScale = std::max(0.0f, scale);
}

// ---------------------------------------------------------------------------------------
// Frame loop

void World::Frame(float realDeltaSeconds) {
  // The world stays current for the whole frame, and the one that was current before returns
  // afterwards.
  const Scope scope(*this);
  const float realDt = std::max(0.0f, realDeltaSeconds);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDt;
  // A frame of 0.02 seconds at time scale 0.5 moves the scaled time by 0.01 and the real time by
  // 0.02. At scale 0 scaled time stands still while frames and real time go on.
  time_.deltaTime = realDt * time_.timeScale;
  time_.realtimeSinceStartup += realDt;
  time_.time += time_.deltaTime;
  // Tasks get this frame's clocks before component steps run, ahead of being resumed between the
  // updates and the late updates.
  tasks_.SetNow(time_.time, time_.realtimeSinceStartup, time_.frameCount);

  input_->BeginFrame();
  physics_->Step(time_.deltaTime);

  RunStarts();
  // Components enabled during this frame (even by another's OnStart) have not started yet:
  // their first update and after-update come next frame, after their OnStart.
  RunStep(updates_, &Component::OnUpdate, "OnUpdate");
  tasks_.ResumeReady();
  navigation_->Step(time_.deltaTime);
  RunStep(lateUpdates_, &Component::OnLateUpdate, "OnLateUpdate");

  RunEndOfFrameHooks();

  // Queued destruction comes after the steps and hooks, so an object destroyed in an update still
  // gets its late update in the same frame. Scene loads follow, once the old requests are settled.
  ProcessDestroys();
  ProcessSceneLoads();
  CompactStepLists();
  // Memory is released only here. A component that destroyed itself in its own step is still on
  // the call stack until that step returns, and RunStep reads it once more after that.
  deadComponents_.clear();
  deadObjects_.clear();
  prefs_->EndFrame();
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // The two lists trade places and keep their room, so starts take nothing from the heap.
  std::vector<Handle<Component>> starting;
  // After both swaps the local list holds the queue and the pending list is the empty spare. An
  // OnStart that enables components therefore appends for the next frame without disturbing this
  // loop.
  starting.swap(starting_);
  starting.swap(pendingStart_);
  struct GiveBack {
    std::vector<Handle<Component>>& list;
    std::vector<Handle<Component>>& keeper;
    ~GiveBack() {
      list.clear();
      // Whichever buffer has more room is kept as the spare.
      if (list.capacity() > keeper.capacity()) keeper.swap(list);
    }
  } giveBack{starting, starting_};
  for (auto& handle : starting) {
    Component* c = handle.Get();
    // A component enabled, disabled and enabled again before its first start is queued twice; the
    // flag skips the second entry.
    if (c == nullptr || c->started_) continue;
    if (!c->live_) {
      continue;  // enabled again later: it is queued again then
    }
    // Set before the call, so that switching itself off and on inside OnStart does not queue it
    // again, and an OnStart that throws is not retried.
    c->started_ = true;
    Invoke(*c, &Component::OnStart, "OnStart");
  }
}

// An exception from a step is logged and goes no further, so the lifecycle work around the call
// still finishes.
void World::Invoke(Component& c, void (Component::*step)(), const char* stepName) {
  const Scope scope(*this);
  try {
    (c.*step)();
  } catch (...) {
    LogStepError(c, stepName, std::current_exception());
  }
}

void World::LogStepError(const Component& c, const char* stepName, std::exception_ptr error) {
  const std::string where = c.owner_ != nullptr ? c.owner_->Path() : std::string();
  // Rethrowing the captured exception recovers its type: standard exceptions give their message,
  // others a fixed text.
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{}.{} raised an exception: {}", c.TypeName(), stepName, e.what()),
               where);
  } catch (...) {
    Log::Error(fmt::format("{}.{} raised an unknown exception", c.TypeName(), stepName), where);
  }
}

// Only the components live when the pass began take part in it.
void World::RunStep(StepList& list, void (Component::*step)(), const char* stepName) {
  // Components enabled during the pass land beyond this count. Removal only empties a slot, so the
  // positions below it hold still.
  const std::size_t count = list.items.size();
  std::size_t i = 0;
  while (i < count) {
    Component* running = nullptr;
    // One try block serves a whole stretch of components. After an exception the outer loop opens
    // a new one and carries on behind the component that threw.
    try {
      for (; i < count; ++i) {
        running = list.items[i];
        if (running == nullptr || !running->live_ || !running->started_) continue;
        currentWorld = this;  // a step may have made another world current
        (running->*step)();
        // A component whose flag is set after its step leaves the list, and AddTo keeps it out
        // when it is enabled again.
        if (running->*list.keepsDefault) RemoveFrom(list, *running);
      }
    } catch (...) {
      LogStepError(*running, stepName, std::current_exception());
      // Without this the component that threw would be run again endlessly.
      ++i;
    }
  }
  currentWorld = this;
}

void World::AddTo(StepList& list, Component& c) {
  if (c.*list.keepsDefault) return;
  // The remembered slot lets RemoveFrom find the component without a search.
  c.*list.index = static_cast<int>(list.items.size());
  list.items.push_back(&c);
}

// Empties the slot instead of erasing it, because a pass may be walking the list. The slot must
// still hold this component, so a second removal, or one for a component that was not listed,
// changes nothing.
void World::RemoveFrom(StepList& list, Component& c) {
  const int index = c.*list.index;
  if (index >= 0 && static_cast<std::size_t>(index) < list.items.size() &&
      list.items[static_cast<std::size_t>(index)] == &c) {
    list.items[static_cast<std::size_t>(index)] = nullptr;
    list.dirty = true;
  }
  c.*list.index = -1;
}

// Closes the gaps and renumbers: from A, null, B the list becomes A, B and B's index goes from 2
// to 1. It must not run during a pass, whose positions would shift.
void World::Compact(StepList& list) {
  if (!list.dirty) return;
  std::erase(list.items, nullptr);
  for (std::size_t i = 0; i < list.items.size(); ++i)
    list.items[i]->*list.index = static_cast<int>(i);
  list.dirty = false;
}

// Hooks added by a hook run from the next frame on.
void World::RunEndOfFrameHooks() {
  endOfFrameHooks_.Dispatch();
}

Subscription World::AddEndOfFrameHook(std::function<void()> hook) {
  if (!hook) return {};
  return endOfFrameHooks_.Subscribe(std::move(hook));
}

Subscription World::AddTeardownHook(std::function<void()> hook) {
  if (!hook) return {};
  return teardownHooks_.Subscribe(std::move(hook));
}

std::size_t World::LiveComponentCount() const {
  return liveComponents_;
}

// ---------------------------------------------------------------------------------------
// Hierarchy

void World::CountObjects(GameObject& object, int delta) {
  // The sum is made in a signed type so that a delta of -1 lowers the unsigned count. The second
  // counter only grows, and so counts attachments over the world's life.
  objectCount_ = static_cast<std::size_t>(static_cast<long long>(objectCount_) + delta);
  if (delta > 0) objectsAttached_ += static_cast<std::uint64_t>(delta);
  for (auto& child : object.children_) CountObjects(*child, delta);
}

void World::MarkAttached(GameObject& object, SceneId scene) {
  object.attached_ = true;
  object.scene_ = scene;
  for (auto& child : object.children_) MarkAttached(*child, scene);
}

// Hands ownership of the object and its subtree to the caller. A built root that was not adopted
// is in neither list, which gives null and leaves it with its holder.
std::unique_ptr<GameObject> World::Unlink(GameObject& object) {
  std::vector<std::unique_ptr<GameObject>>& siblings =
      object.parent_ != nullptr ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &object; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  ++hierarchyVersion_;
  object.transform_.Changed();
  return owned;
}

void World::PlaceUnder(std::unique_ptr<GameObject> object, GameObject* parent) {
  // Taken before the pointer is moved into its new list. The object goes last among its siblings.
  GameObject& ref = *object;
  ref.parent_ = parent;
  ref.transform_.Changed();
  ++hierarchyVersion_;
  if (parent != nullptr) {
    // An attached subtree takes over its new parent's scene; one moved to the roots keeps the
    // scene it had.
    if (ref.attached_) MarkAttached(ref, parent->scene_);
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  return Adopt(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

// Takes ownership of a built tree. It is attached, counted and linked before activation, so
// creation steps find it in its place and can switch objects and components, which is ignored on
// unattached ones. Under an inactive parent, activation waits for the parent.
GameObject& World::Adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
  if (root == nullptr) throw std::invalid_argument("Adopt takes an object, not nothing");
  GameObject& ref = *root;
  MarkAttached(ref, parent != nullptr ? parent->scene_ : activeScene_);
  CountObjects(ref, +1);
  PlaceUnder(std::move(root), parent);
  const bool parentActive = parent == nullptr || parent->activeInHierarchy_;
  if (ref.activeSelf_ && parentActive) ActivateTree(ref);
  return ref;
}

std::unique_ptr<GameObject> World::BuildTemplate(const Template& t) {
  // A template's build code may ask for the current world and must get this one.
  const Scope scope(*this);
  std::unique_ptr<GameObject> root = t.Build(*this);
  if (root == nullptr) {
    throw std::invalid_argument(fmt::format("Template {} built nothing", t.Name()));
  }
  return root;
}

GameObject& World::Instantiate(const Template& t, GameObject* parent) {
  return Adopt(BuildTemplate(t), parent);
}

// Position and rotation are in world space and are converted to the parent's space when there is
// one.
GameObject& World::Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  std::unique_ptr<GameObject> root = BuildTemplate(t);
  GameObject& ref = *root;
  // Placed before the creation steps run, so that they see the final pose.
  ref.Tf().SetLocalPosition(parent != nullptr ? parent->Tf().InverseTransformPoint(position)
                                              : position);
  ref.Tf().SetLocalRotation(parent != nullptr ? parent->Tf().InverseRotation() * rotation
                                              : rotation);
  return Adopt(std::move(root), parent);
}

// Marks the whole tree from its topmost object, because a scene load picks what to unload by the
// scene of each root.
void World::KeepAcrossLoads(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_ != nullptr) root = root->parent_;
  MarkAttached(*root, kPersistentScene);
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  Roots(out);
  return out;
}

void World::Roots(std::vector<GameObject*>& out) const {
  out.clear();
  for (const auto& r : roots_) {
    // Objects whose destruction is merely queued are still listed.
    if (!r->destroying_) out.push_back(r.get());
  }
}

// For "Menu/Play" the head is "Menu" and the rest is looked up below that root. Roots may share a
// name, so a miss under one moves on to the next.
GameObject* World::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->destroying_ || r->name_ != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* found = r->FindByPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Lifecycle

void World::ActivateTree(GameObject& object) {
  // Set before the components run, because ActivateComponent enables only on an active object.
  object.activeInHierarchy_ = true;
  ++hierarchyVersion_;
  {
    // While this guard lives, a component destroyed on the object is marked but not erased, so the
    // index and the reference below stay good.
    const GameObject::ComponentLoop loop(object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      if (!object.activeInHierarchy_) return;  // a creation step deactivated the object
      Component& c = *object.components_[i];
      if (!c.destroyed_) ActivateComponent(c);
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.activeInHierarchy_) return;
    GameObject& child = *object.children_[i];
    // A creation step may already have activated the child itself; it is not activated a second
    // time.
    if (child.activeSelf_ && !child.activeInHierarchy_ && !child.destroying_) ActivateTree(child);
  }
}

// Clears the flag first, so that a step trying to enable a component of this object during the
// loop is refused. The object's own components are disabled before its children.
void World::DeactivateTree(GameObject& object) {
  object.activeInHierarchy_ = false;
  ++hierarchyVersion_;
  {
    const GameObject::ComponentLoop loop(object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.live_) DisableComponent(c);
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeInHierarchy_) DeactivateTree(child);
  }
}

void World::ActivateComponent(Component& c) {
  // A disabled component on an active object gets its OnCreate too. The flag is set before the
  // call so that a nested activation does not repeat it.
  if (!c.created_) {
    c.created_ = true;
    Invoke(c, &Component::OnCreate, "OnCreate");
  }
  // Checked after OnCreate, which may have disabled or destroyed the component, made it live, or
  // deactivated its object.
  if (c.enabled_ && !c.live_ && !c.destroyed_ && c.owner_->activeInHierarchy_) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
  // All bookkeeping comes before OnEnable, so a component that disables itself there is taken out
  // again properly.
  c.live_ = true;
  ++hierarchyVersion_;
  ++liveComponents_;
  AddTo(updates_, c);
  AddTo(lateUpdates_, c);
  if (!c.started_) pendingStart_.emplace_back(&c);
  Invoke(c, &Component::OnEnable, "OnEnable");
}

void World::DisableComponent(Component& c) {
  // Cleared before OnDisable runs, so a nested request to disable finds nothing left to do.
  c.live_ = false;
  ++hierarchyVersion_;
  --liveComponents_;
  RemoveFrom(updates_, c);
  RemoveFrom(lateUpdates_, c);
  Invoke(c, &Component::OnDisable, "OnDisable");
}

void World::CompactStepLists() {
  Compact(updates_);
  Compact(lateUpdates_);
}

void World::OnComponentAttached(Component& c) {
  ++hierarchyVersion_;
  // On an inactive object the component waits for ActivateTree to create it.
  if (c.owner_->activeInHierarchy_ && !c.owner_->destroying_) ActivateComponent(c);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (!c.owner_->attached_ || c.destroyed_) return;
  // A component whose OnCreate has not run is left to ActivateComponent, which reads the enabled
  // flag itself.
  if (enabled && !c.live_ && c.created_ && c.owner_->activeInHierarchy_) EnableComponent(c);
  if (!enabled && c.live_) DisableComponent(c);
}

void World::SetObjectActive(GameObject& object, bool active) {
  if (!object.attached_ || object.destroying_) return;
  // Under an inactive parent nothing happens yet; the parent's activation picks the child up later
  // through its own active flag.
  const bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
  if (active && parentActive && !object.activeInHierarchy_) ActivateTree(object);
  if (!active && object.activeInHierarchy_) DeactivateTree(object);
}

// ---------------------------------------------------------------------------------------
// Destruction

void World::Destroy(GameObject& object) {
  // The pending flag keeps repeated requests from queueing the object again.
  if (object.destroying_ || object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroyObjects_.emplace_back(&object);
}

// The deadline is in scaled time: a delay of 2 asked for at time 10 falls due at 12, and a time
// scale of 0 holds it back. A delay of zero or less joins the ordinary queue.
void World::Destroy(GameObject& object, double delaySeconds) {
  if (delaySeconds <= 0.0) {
    Destroy(object);
    return;
  }
  delayedDestroys_.push_back(
      DelayedDestroy{Handle<GameObject>(&object), time_.time + delaySeconds});
}

void World::Destroy(Component& component) {
  // Components have no pending flag and may be queued twice; the second entry finds the component
  // destroyed and does nothing.
  if (component.destroyed_) return;
  pendingDestroyComponents_.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
  DestroyTree(object);
}
void World::DestroyImmediate(Component& component) {
  DestroyComponentNow(component);
}

// The whole tree is marked before its steps run, so none of them can reactivate a part of it or
// start destroying it anew.
void World::MarkTreeDestroying(GameObject& object) {
  object.destroying_ = true;
  ++hierarchyVersion_;
  for (auto& child : object.children_) MarkTreeDestroying(*child);
}

void World::RunDestroySteps(GameObject& object) {
  {
    const GameObject::ComponentLoop loop(object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.destroyed_) continue;
      // Set before OnDestroy, so a step that destroys the component again gets no further than the
      // check.
      c.destroyed_ = true;
      if (c.created_) Invoke(c, &Component::OnDestroy, "OnDestroy");
      // Cancelled after OnDestroy, which also catches tasks that step started for the component.
      tasks_.CancelOwnedBy(c);
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) RunDestroySteps(*object.children_[i]);
}

void World::MarkTreeDead(GameObject& object) {
  for (auto& c : object.components_) c->MarkDestroyed();
  for (auto& child : object.children_) MarkTreeDead(*child);
  object.MarkDestroyed();
}

// Disables the live components first, then runs the destroy steps, and marks the tree dead only
// when all of these have run. The storage moves to the dead list and is freed later.
void World::DestroyTree(GameObject& object) {
  if (object.destroying_) return;
  MarkTreeDestroying(object);
  if (object.activeInHierarchy_) DeactivateTree(object);
  RunDestroySteps(object);
  MarkTreeDead(object);
  // A tree that was not attached was not counted either.
  if (object.attached_) CountObjects(object, -1);
  // At teardown the roots stay in their list until they all go at once: unlinking each
  // from the front would make the teardown quadratic in the number of roots.
  if (tearingDown_ && object.parent_ == nullptr) return;
  std::unique_ptr<GameObject> owned = Unlink(object);
  if (owned) deadObjects_.push_back(std::move(owned));
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) DisableComponent(c);
  c.destroyed_ = true;
  ++hierarchyVersion_;
  if (c.created_) Invoke(c, &Component::OnDestroy, "OnDestroy");
  tasks_.CancelOwnedBy(c);
  c.MarkDestroyed();
  GameObject& owner = *c.owner_;
  if (owner.componentLoops_ > 0) {
    owner.removedComponents_ = true;  // a lifecycle loop on the owner sweeps it up
    return;
  }
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Moved aside and not freed, since one of the component's own steps may be what asked for its
    // destruction.
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
  }
}

void World::ProcessDestroys() {
  // A request that falls due is queued and its handle emptied, so the erase below drops it
  // together with requests whose object died earlier.
  for (auto& d : delayedDestroys_) {
    if (d.object && time_.time >= d.deadline) {
      d.object->destroyPending_ = true;
      pendingDestroyObjects_.push_back(d.object);
      d.object.Reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

  // Destruction steps may ask for more destruction; run until nothing is left.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Handle<Component>> components;
    // Taken over in a local list because the steps below may add to the member; the outer loop
    // picks those up.
    components.swap(pendingDestroyComponents_);
    for (auto& h : components) {
      if (Component* c = h.Get()) DestroyComponentNow(*c);
    }
    std::vector<Handle<GameObject>> objects;
    objects.swap(pendingDestroyObjects_);
    for (auto& h : objects) {
      if (GameObject* o = h.Get()) DestroyTree(*o);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Scenes

std::shared_ptr<const SceneLoadOperation> World::LoadScene(int buildIndex) {
  // Only queues the load. The index is checked near the end of the frame, and the caller follows
  // the outcome through the shared operation.
  auto op = std::make_shared<SceneLoadOperation>();
  op->buildIndex = buildIndex;
  pendingLoads_.push_back(op);
  return op;
}

void World::ProcessSceneLoads() {
  std::vector<std::shared_ptr<SceneLoadOperation>> loads;
  // A load requested while these are processed waits for the next frame.
  loads.swap(pendingLoads_);
  for (auto& op : loads) {
    // Failed loads count as done too, so a caller has to look at the failed flag as well.
    op->done = true;
    if (scenes_ == nullptr || op->buildIndex < 0 || op->buildIndex >= scenes_->SceneCount()) {
      Log::Error(fmt::format("Scene with build index {} does not exist", op->buildIndex));
      op->failed = true;
      continue;
    }
    // The new scene is built before the old one is touched, so a reported build failure leaves the
    // present scene standing.
    std::vector<std::unique_ptr<GameObject>> built;
    try {
      built = scenes_->BuildScene(op->buildIndex, *this);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Scene {} failed to load: {}", op->buildIndex, e.what()));
      op->failed = true;
      continue;
    }
    // Handles again, since unloading one root may destroy another. Persistent roots are left out.
    std::vector<Handle<GameObject>> unloading;
    for (auto& root : roots_) {
      if (root->scene_ != kPersistentScene) unloading.emplace_back(root.get());
    }
    for (auto& h : unloading) {
      if (GameObject* o = h.Get()) DestroyTree(*o);
    }
    // Destruction requested while unloading is finished before the new objects arrive.
    ProcessDestroys();
    // Must be set before the adoption below, which stamps this scene on each root.
    activeScene_ = op->buildIndex;
    loadedScene_ = op->buildIndex;
    for (auto& root : built) Adopt(std::move(root));
  }
}

}  // namespace engine
