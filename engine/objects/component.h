#pragma once

#include <string>
#include <string_view>

#include "engine/async/task_fwd.h"
#include "engine/objects/tracked.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Collision;

// Base of everything that lives on a scene object. The world calls the lifecycle steps:
//   OnCreate     once, when the object is first active in the hierarchy (deferred for
//                objects created inactive)
//   OnEnable     each time the component becomes active and enabled
//   OnStart      once, before the first OnUpdate
//   OnUpdate     every frame while active and enabled
//   OnLateUpdate every frame after all updates
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, when destroyed, if OnCreate ran
// An exception thrown by a step is logged with the object's name; the frame goes on.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  GameObject& Owner() const { return *owner_; }
  Transform& OwnerTf() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy (after creation).
  bool IsActiveAndEnabled() const { return live_; }
  bool Created() const { return created_; }

  // The registered type name (content files use it); the class name by default.
  virtual std::string TypeName() const;

  // Starts a coroutine owned by this component: it runs at once up to its first wait and
  // is cancelled when the component is destroyed.
  TaskId StartTask(Task<> task);
  void StopTask(TaskId id);
  void StopAllTasks();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The defaults only tell the world that this class has no such step: it leaves the
  // component out of that step's list from then on.
  virtual void OnUpdate() { keepsDefaultUpdate_ = true; }
  virtual void OnLateUpdate() { keepsDefaultLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollision(const Collision& /*collision*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class PhysicsWorld;  // delivers OnCollision

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  bool keepsDefaultUpdate_ = false;
  bool keepsDefaultLateUpdate_ = false;
  int updateIndex_ = -1;      // in the world's update list, -1 when out of it
  int lateUpdateIndex_ = -1;  // in the world's after-update list
};

}  // namespace engine
