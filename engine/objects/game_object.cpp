/*
 * Keeps a node's links to its parent, children and components in step, and leaves what follows
 * from a change to the world. Until an object is attached, new children and components are merely
 * stored; once it is, the world is told of them. Removed components leave through the sweep, which
 * passes their ownership to the world.
 */
#include "engine/objects/game_object.h"

#include <stdexcept>

#include "engine/world/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  // Members die in reverse order of declaration, which alone would end the components before the
  // children.
  components_.clear();
}

std::string GameObject::Path() const {
  return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.SetObjectActive(*this, active);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  // Moving under itself or a descendant would close a cycle, and the walks up parent_ would never
  // end.
  if (parent == parent_ || parent == this || (parent != nullptr && IsAncestorOf(*parent))) return;
  // A dying object (or a dying new parent) would leave a zombie in the live hierarchy.
  if (destroying_ || (parent != nullptr && parent->destroying_)) return;
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  const bool wasActive = activeInHierarchy_;
  std::unique_ptr<GameObject> self = world_.Unlink(*this);
  if (self == nullptr) return;  // a built root not yet placed: its owner is elsewhere
  world_.PlaceUnder(std::move(self), parent);
  if (keepWorldPose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  if (attached_) {
    // Only a change of state starts a walk: an active object moved from an active parent to an
    // inactive one is deactivated, while between two active parents nothing runs.
    const bool nowActive = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (nowActive && !wasActive) world_.ActivateTree(*this);
    if (!nowActive && wasActive) world_.DeactivateTree(*this);
  }
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  if (child == nullptr || child->attached_ || child->parent_ != nullptr ||
      &child->world_ != &world_) {
    throw std::logic_error("AdoptChild takes a new object of the same world");
  }
  if (attached_) return world_.Adopt(std::move(child), this);
  GameObject& ref = *child;
  ref.parent_ = this;
  children_.push_back(std::move(child));
  ref.transform_.Changed();
  return ref;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name && !child->destroying_) return child.get();
  }
  return nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) {
  GameObject* current = this;
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    current = current->FindChild(head);
    // For "a/b" the head is "a" and "b" remains; with no slash left the head is the whole rest and
    // the path becomes empty, ending the loop. An empty path gives this object.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current;
}

bool GameObject::IsAncestorOf(const GameObject& other) const {
  for (const GameObject* o = other.parent_; o != nullptr; o = o->parent_) {
    if (o == this) return true;
  }
  return false;
}

void GameObject::SweepRemovedComponents() {
  removedComponents_ = false;
  for (auto it = components_.begin(); it != components_.end();) {
    if ((*it)->destroyed_ && (*it)->MarkedDestroyed()) {
      // Ownership moves out first, so erasing the emptied slot frees nothing.
      world_.deadComponents_.push_back(std::move(*it));
      it = components_.erase(it);
    } else {
      ++it;
    }
  }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The owner is set before the world hears of the component, since GetWorld and OwnerTf go
  // through it.
  ref.owner_ = this;
  components_.push_back(std::move(component));
  if (attached_) world_.OnComponentAttached(ref);
}

}  // namespace engine
