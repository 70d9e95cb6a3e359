#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/material.h"

namespace engine {

class TypeRegistry;

// What every drawn thing of the scene shares: its material slots. A slot shows its
// shared material until code asks for the renderer's own copy of it; from then on that
// copy is drawn and changing it touches no other renderer.
class Renderer : public Component {
 public:
  std::size_t MaterialCount() const { return materials_.size(); }
  const std::vector<Handle<Material>>& SharedMaterials() const { return materials_; }
  // The shared material of a slot; nullptr past the slots or for an empty one.
  Material* SharedMaterial(std::size_t index = 0) const;
  // Replaces every slot; the copies made so far are dropped.
  void SetSharedMaterials(std::vector<Handle<Material>> materials);
  // Puts `material` into the first slot (adding one when there is none) and drops that
  // slot's copy.
  void SetMaterial(const Handle<Material>& material);

  // This renderer's own copy of a slot, made from the shared material on first use (from
  // a default material when the slot is empty); nullptr past the slots.
  Material* MaterialInstance(std::size_t index = 0);
  bool HasInstance(std::size_t index) const {
    return index < instances_.size() && instances_[index] != nullptr;
  }
  // What a slot draws: its copy when one was made, else the shared material.
  const Material* DrawnMaterial(std::size_t index = 0) const;

  // Registers "Renderer" as an abstract type that lends "materials" to the drawn kinds.
  static void RegisterType(TypeRegistry& registry);

 protected:
  Renderer() = default;

 private:
  std::vector<Handle<Material>> materials_;
  std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
