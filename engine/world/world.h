#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task_scheduler.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "engine/world/world_state.h"

namespace engine {

class Prefs;
class Input;
class Screen;
class PhysicsWorld;
class NavigationWorld;

// Start-up settings the game asks of the engine; the window driver honours them.
struct EngineSettings {
  int targetFrameRate = -1;  // -1: as fast as the display allows
  int vSyncCount = 1;
  bool screenNeverSleeps = false;
  bool lowPriorityBackgroundLoading = false;
};

struct WorldOptions {
  Prefs* prefs = nullptr;          // not owned; in-memory prefs when absent
  WallClock* wallClock = nullptr;  // not owned; the system clock when absent
  const SceneSource* scenes = nullptr;
  bool devBuild = false;
};

// Progress of a scene load; done at the end of the frame in which it was asked for.
struct SceneLoadOperation {
  int buildIndex = -1;
  bool done = false;
  bool failed = false;
};

// The scene graph and its frame loop. One thread; every phase runs in Frame().
//
// A world also owns its game's state (State()), which the game reaches through static
// names (the locator, template pools, the random generators) that resolve through the
// current world:
// - a world is current from its construction on, until another is made or entered;
// - its frame, its teardown and every lifecycle step of its components (and template
//   builds) run with it current, whichever world was current before;
// - a Scope makes a world current for a block;
// - when the current world ends, the newest world still alive is current (or none).
// Several worlds can so live side by side in one process, each stepped in turn.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world; raises a logic error naming the way out when there is none.
  static World& Current();
  static World* CurrentOrNull();

  // Makes `world` current until the end of the block, then whatever was current before
  // (or, if that world has ended meanwhile, the newest one alive).
  class Scope {
   public:
    explicit Scope(World& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* previous_;
    bool switched_;
  };

  // This game's state beyond its objects; cleared after the objects at teardown.
  WorldState& State() { return state_; }

  // One frame of the loop: input, physics, updates, task continuations, after-updates,
  // end-of-frame hooks, destructions and scene loads, then the preferences commit.
  void Frame(float realDeltaSeconds);

  const FrameTime& Time() const { return time_; }
  void SetTimeScale(float scale);
  EngineSettings& Settings() { return settings_; }
  bool DevBuild() const { return devBuild_; }

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds `t` and places it; creation steps of its active objects run inside the call.
  GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
  GameObject& Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  // Places a tree built elsewhere (content loading) and runs its lifecycle.
  GameObject& Adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);

  // Destruction happens at the end of the frame; the immediate forms run it now.
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, double delaySeconds);  // scaled time
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  // Moves a root object out of the loaded scenes so that scene loads keep it.
  void KeepAcrossLoads(GameObject& object);

  // Scenes.
  std::shared_ptr<const SceneLoadOperation> LoadScene(int buildIndex);
  int LoadedScene() const { return loadedScene_; }
  const SceneSource* Scenes() const { return scenes_; }
  void SetScenes(const SceneSource* scenes) { scenes_ = scenes; }

  std::vector<GameObject*> Roots() const;
  // The same into `out` (emptied first), for callers that keep the list between frames.
  void Roots(std::vector<GameObject*>& out) const;
  // A root by name, or a path of names from a root ("Root/Child").
  GameObject* Find(std::string_view path) const;
  std::size_t ObjectCount() const { return objectCount_; }
  // Objects put into the world so far (built from templates or made by code, not taken
  // again from a pool): a frame that adds none is a steady one.
  std::uint64_t ObjectsAttached() const { return objectsAttached_; }
  std::size_t LiveComponentCount() const;
  // Counts the changes of what the hierarchy holds: objects placed, moved to another parent,
  // activated, deactivated or destroyed, components added, enabled, disabled or destroyed.
  // Whoever keeps a search of the tree (the renderers below an object) asks it again only
  // when this moved; poses are not counted (see Transform::Version).
  std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  // Runs after every frame's updates, in registration order (tweens, commits).
  Subscription AddEndOfFrameHook(std::function<void()> hook);
  // Runs once when the world ends, before any of its objects is destroyed: work that
  // needs the services (a credit still waiting, its analytics line) is finished there.
  Subscription AddTeardownHook(std::function<void()> hook);

  Prefs& GetPrefs() const { return *prefs_; }
  WallClock& GetWallClock() const { return *wallClock_; }
  TaskScheduler& Tasks() { return tasks_; }
  Input& GetInput() const { return *input_; }
  Screen& GetScreen() const { return *screen_; }
  PhysicsWorld& Physics() const { return *physics_; }
  NavigationWorld& Navigation() const { return *navigation_; }

 private:
  friend class GameObject;
  friend class Component;

  // The components that have a per-frame step, in the order they became live. A slot of
  // one that left is cleared and the list compacted at the end of the frame.
  struct StepList {
    int Component::*index;          // the component's slot in this list
    bool Component::*keepsDefault;  // set by the step's default: the class has none
    std::vector<Component*> items;
    bool dirty = false;
  };

  // Lifecycle.
  void Invoke(Component& c, void (Component::*step)(), const char* stepName);
  static void LogStepError(const Component& c, const char* stepName, std::exception_ptr error);
  // One pass over a step's list under a single guard: a component that throws is logged
  // and skipped, and the pass goes on after it.
  void RunStep(StepList& list, void (Component::*step)(), const char* stepName);
  static void AddTo(StepList& list, Component& c);
  static void RemoveFrom(StepList& list, Component& c);
  static void Compact(StepList& list);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void ActivateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void OnComponentAttached(Component& c);
  void SetComponentEnabled(Component& c, bool enabled);
  void SetObjectActive(GameObject& object, bool active);
  void RunStarts();
  void DestroyTree(GameObject& object);
  void DestroyComponentNow(Component& c);
  void MarkTreeDestroying(GameObject& object);
  void RunDestroySteps(GameObject& object);
  void MarkTreeDead(GameObject& object);
  void ProcessDestroys();
  void ProcessSceneLoads();
  void CompactStepLists();
  void PlaceUnder(std::unique_ptr<GameObject> object, GameObject* parent);
  std::unique_ptr<GameObject> Unlink(GameObject& object);
  void MarkAttached(GameObject& object, SceneId scene);
  void CountObjects(GameObject& object, int delta);
  void RunEndOfFrameHooks();
  std::unique_ptr<GameObject> BuildTemplate(const Template& t);

  FrameTime time_;
  EngineSettings settings_;
  bool devBuild_ = false;

  std::unique_ptr<Prefs> ownedPrefs_;
  Prefs* prefs_ = nullptr;
  std::unique_ptr<WallClock> ownedWallClock_;
  WallClock* wallClock_ = nullptr;
  const SceneSource* scenes_ = nullptr;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<NavigationWorld> navigation_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::size_t liveComponents_ = 0;  // enabled on active objects: only counted
  StepList updates_{&Component::updateIndex_, &Component::keepsDefaultUpdate_, {}};
  StepList lateUpdates_{&Component::lateUpdateIndex_, &Component::keepsDefaultLateUpdate_, {}};
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Component>> starting_;  // spare room for the next starts
  std::vector<Handle<GameObject>> pendingDestroyObjects_;
  std::vector<Handle<Component>> pendingDestroyComponents_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double deadline;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads_;
  // Destroyed objects and components wait here until the frame ends, so that code still
  // running on them (a component that destroyed itself) never touches freed memory.
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  ListenerList<> endOfFrameHooks_{"End-of-frame hook raised an exception:"};
  ListenerList<> teardownHooks_{"Teardown hook raised an exception:"};
  std::size_t objectCount_ = 0;
  std::uint64_t objectsAttached_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  SceneId activeScene_ = 0;
  int loadedScene_ = -1;
  bool tearingDown_ = false;
  WorldState state_;

  TaskScheduler tasks_;  // last member: tasks die first, before the objects they watch
};

}  // namespace engine
