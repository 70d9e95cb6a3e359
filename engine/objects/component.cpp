/*
 * Reaches the world, its tasks and the transform through the owning object, so an owner must be
 * set before any call here but SetEnabled and TypeName.
 */
#include "engine/objects/component.h"

#include "engine/objects/game_object.h"
#include "engine/objects/type_name.h"
#include "engine/world/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::OwnerTf() const { return owner_->Tf(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component that has no owner yet only records the flag.
  if (owner_ != nullptr) owner_->GetWorld().SetComponentEnabled(*this, enabled);
}

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

TaskId Component::StartTask(Task<> task) {
  // The cast back from Tracked holds because the handle is made from this component.
  return GetWorld().Tasks().Start(std::move(task), Handle<Tracked>(this), [](const Tracked& self) {
    return static_cast<const Component&>(self).Owner().Path();
  });
}

void Component::StopTask(TaskId id) { GetWorld().Tasks().Cancel(id); }
void Component::StopAllTasks() { GetWorld().Tasks().CancelOwnedBy(*this); }

}  // namespace engine
