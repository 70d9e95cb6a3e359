#pragma once

#include "core/utils/scriptable_object_with_guid.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"

namespace engine {
class World;
}

namespace modules::stacking {

class ModelStackable;

// A kind of goods: the item template, its picture and what one item weighs in a stack.
class StackableDefinition : public core::utils::ScriptableObjectWithGuid {
 public:
  // Configuration.
  engine::Handle<engine::Template> prefab;  // its root carries a ModelStackable
  engine::Sprite icon;
  float weight = 1.0f;

  // An item from the pool of `prefab`, built as one of these; nothing when the template is
  // missing or makes no item.
  ModelStackable* Spawn(engine::World& world);
  // Gives `instance` back to the pool of `prefab`.
  void Remove(ModelStackable& instance) const;
};

}  // namespace modules::stacking
