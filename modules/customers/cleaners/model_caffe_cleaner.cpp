/*
 * Runs one cleaning worker frame by frame. With the booster off it goes to its parking place; with
 * it on, it keeps to one dirty seat until that seat is clean or gone, then looks for the next.
 * `Seat` is the choice carried from frame to frame. Distances are measured from the navigation
 * agent when there is one, else from the owner itself.
 */
#include "modules/customers/cleaners/model_caffe_cleaner.h"

#include <limits>

#include "core/dependency_management/kel_locator.h"
#include "core/utils/helper.h"
#include "engine/math/math_util.h"
#include "engine/navigation/nav_agent.h"
#include "engine/world/world.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::customers::cleaners {

core::dependency_management::SingleContainer<ModelCaffeCleaner>& ModelCaffeCleaner::Container() {
  return core::dependency_management::KelLocator::Single<ModelCaffeCleaner>();
}

void ModelCaffeCleaner::OnCreate() {
  Container().Attach(engine::Handle<ModelCaffeCleaner>(this));
}

void ModelCaffeCleaner::OnDestroy() {
  Container().Detach(engine::Handle<ModelCaffeCleaner>(this));
}

engine::Vec3 ModelCaffeCleaner::AgentPosition() const {
  if (const engine::NavAgent* walker = agent.Get()) return walker->OwnerTf().Position();
  return OwnerTf().Position();
}

bool ModelCaffeCleaner::Within(const engine::Vec3& point) const {
  // Both sides are squared, so no root is needed: a radius of 2 accepts squared distances below 4.
  return core::utils::Helper::SqrDistance(AgentPosition(), point) < cleanRadius * cleanRadius;
}

engine::Handle<ISeat> ModelCaffeCleaner::NearestDirtySeat() const {
  const engine::Vec3 from = AgentPosition();
  engine::Handle<ISeat> nearest;
  float best = std::numeric_limits<float>::max();
  // Every seat kind that gets dirty is walked here through the seat interface; the
  // restaurant's seats join the cafe's when that venue kind is built.
  for (const engine::Handle<caffe::ModelSeatCaffe>& handle : caffe::ModelSeatCaffe::Set().List()) {
    caffe::ModelSeatCaffe* seat = handle.Get();
    if (seat == nullptr || !seat->Dirty()) continue;
    const float distance = core::utils::Helper::SqrDistance(from, seat->Anchor().Position());
    // Strictly nearer: on a tie the first in registry order stays.
    if (distance < best) {
      best = distance;
      nearest = engine::Handle<ISeat>(static_cast<ISeat*>(seat));
    }
  }
  return nearest;
}

void ModelCaffeCleaner::OnUpdate() {
  const boosters::BoosterDefinition* booster = definition.Get();
  if (booster == nullptr || !booster->Active()) {
    // `Seat` is left as it is, so a booster that starts again resumes the same table if it is
    // still dirty.
    Idle();
    return;
  }
  // A finished or vanished seat is let go before the search below, so the same frame can already
  // pick the next one.
  if (const ISeat* current = Seat.Get(); current == nullptr || !current->Dirty()) Seat.Reset();
  if (!Seat.Alive()) {
    Seat = NearestDirtySeat();
    // The frame that picks a seat still idles; the walk to the table starts on the next one. If no
    // seat is dirty, the handle stays empty and the search repeats each frame.
    Idle();
    return;
  }
  ISeat& seat = *Seat;
  const engine::Vec3 anchor = seat.Anchor().Position();
  // This replaces the parking destination that Idle() set in the frame the seat was picked.
  if (engine::NavAgent* walker = agent.Get()) walker->SetDestination(anchor);
  if (!Within(anchor)) return;
  if (stacking::ModelStackable* garbage = seat.PopGarbage()) {
    garbage->TweenRemove(AgentPosition(), false);
  }
}

void ModelCaffeCleaner::Idle() {
  engine::GameObject* place = parking.Get();
  if (place == nullptr) return;
  if (engine::NavAgent* walker = agent.Get()) walker->SetDestination(place->Tf().Position());
  if (!Within(place->Tf().Position())) return;
  engine::Transform& body = agent.Alive() ? agent->OwnerTf() : OwnerTf();
  // The frame time serves as the blend fraction: a 0.02 s frame turns the body 2% of the remaining
  // angle, so the turn slows as it nears the parking rotation.
  body.SetRotation(
      engine::Slerp(body.Rotation(), place->Tf().Rotation(), GetWorld().Time().deltaTime));
}

}  // namespace modules::customers::cleaners
