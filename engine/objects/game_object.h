#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"

namespace engine {

class World;

using SceneId = int;
inline constexpr SceneId kPersistentScene = -1;

// A node of the scene graph: a name, an active flag, a transform, components and
// children. Owned by its parent (or by the world for roots).
class GameObject final : public Tracked {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& GetWorld() const { return world_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Root/Child/Leaf", for messages.
  std::string Path() const;

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Marked for destruction (deferred) or being destroyed.
  bool Destroying() const { return destroying_ || destroyPending_; }
  SceneId Scene() const { return scene_; }

  Transform& Tf() { return transform_; }
  const Transform& Tf() const { return transform_; }

  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: a root of its scene). With
  // `keepWorldPose` the world position and rotation stay where they are.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  // Puts a new object, not yet in the world, last among the children of this one. Content
  // loading builds whole trees this way before the world places them.
  GameObject& AdoptChild(std::unique_ptr<GameObject> child);
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const { return *children_[index]; }
  GameObject* FindChild(std::string_view name) const;
  // Path of names below this object, "a/b/c".
  GameObject* FindByPath(std::string_view path);
  bool IsAncestorOf(const GameObject& other) const;

  // Components.
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_[index]; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }
  void AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = As<T>(*c)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = As<T>(*c)) out.push_back(t);
    }
  }
  // This object, then its ancestors; inactive ones included unless asked otherwise.
  template <class T>
  T* GetComponentInParent(bool includeInactive = true) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (includeInactive || activeInHierarchy_) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    if (includeInactive || activeInHierarchy_) GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }

 private:
  friend class World;
  friend class Component;

  // A final class is matched by its exact type: a failed cast climbs the whole hierarchy
  // of every component passed over, which made tree searches the top of a frame. The type
  // records are compared by address: the game is one statically linked program, so each
  // class has exactly one, and comparing them by name cost a string compare for every
  // component passed over.
  template <class T>
  static T* As(Component& c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
      return &typeid(c) == &typeid(T) ? static_cast<T*>(&c) : nullptr;
    } else {
      return dynamic_cast<T*>(&c);
    }
  }

  // The world's lifecycle loops over components_ run inside one of these. A component
  // destroyed meanwhile stays in the list (flagged destroyed) until the outermost loop
  // ends, so that removing it does not shift a sibling past the loop's index.
  class ComponentLoop {
   public:
    explicit ComponentLoop(GameObject& object) : object_(object) { ++object_.componentLoops_; }
    ~ComponentLoop() {
      if (--object_.componentLoops_ == 0 && object_.removedComponents_) {
        object_.SweepRemovedComponents();
      }
    }
    ComponentLoop(const ComponentLoop&) = delete;
    ComponentLoop& operator=(const ComponentLoop&) = delete;

   private:
    GameObject& object_;
  };
  // Hands components destroyed during a loop to the world, which frees them at frame end.
  void SweepRemovedComponents();

  World& world_;
  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  SceneId scene_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // also false while not yet placed in the world
  bool attached_ = false;           // placed in the world's hierarchy
  bool destroying_ = false;
  bool destroyPending_ = false;  // asked for with a deferred Destroy
  int componentLoops_ = 0;
  bool removedComponents_ = false;
};

}  // namespace engine
