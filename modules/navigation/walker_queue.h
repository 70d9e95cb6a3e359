#pragma once

#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/navigation/i_queueable.h"

namespace engine {
class SplineContainer;
}

namespace modules::navigation {

// Walkers waiting in line along the spline on the same object. Place i (0 at the front)
// is the spline's point at `step` × i of its length; places past the end all stand at the
// end point. Walkers join with Enqueue and leave with Dequeue themselves.
class WalkerQueue : public core::mvvm::KelBehaviour {
 public:
  float step = 0.2f;

  // The spline on this object; null when there is none.
  engine::SplineContainer* Spline();
  // Front first.
  const std::vector<engine::Handle<IQueueable>>& Queue();

  // Appends at the back unless already queued.
  void Enqueue(IQueueable& walker);
  // Removes it wherever it stands.
  void Dequeue(IQueueable& walker);
  // -1 when absent.
  int IndexOf(const IQueueable& walker);
  int Length();
  // Where the walker waits: its place on the spline (without a spline, this object's
  // position).
  engine::Vec3 WaitPosition(const IQueueable& walker);
  // False behind the front; otherwise whether the walker stands within its agent's
  // stopping distance + 0.1 of the spline's start, on the ground plane.
  bool CanCheckout(IQueueable& walker);
  // False when empty; otherwise CanCheckout of the front walker.
  bool CheckoutReady();

 private:
  engine::Vec3 PointAt(float fraction);
  // Walkers destroyed without leaving cannot leave any more: forget them.
  void DropDead();

  std::vector<engine::Handle<IQueueable>> queue_;
};

}  // namespace modules::navigation
