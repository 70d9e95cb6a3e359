#include "core/utils/knockable.h"

#include "engine/objects/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace core::utils {

void Knockable::OnCollision(const engine::Collision& collision) {
  // Several contacts can arrive in one step; the prop reacts to the first only.
  if (knocked_) return;
  knocked_ = true;
  engine::GameObject& owner = Owner();
  engine::Rigidbody* body = owner.GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = &owner.AddComponent<engine::Rigidbody>();
  body->AddForce(collision.velocity + engine::kVec3Up, engine::ForceMode::kImpulse);
  engine::World& world = GetWorld();
  world.Destroy(static_cast<engine::Component&>(*this));
  world.Destroy(owner, static_cast<double>(destroyDelay));
}

}  // namespace core::utils
