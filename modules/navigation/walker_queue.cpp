/*
 * Keeps walkers in order of arrival and gives each a waiting point along a spline, with the first
 * at its start. Places are not stored: they follow from the position in queue_, so everyone behind
 * moves up when a walker leaves or dies.
 */
#include "modules/navigation/walker_queue.h"

#include <algorithm>

#include "engine/math/spline_container.h"
#include "engine/navigation/nav_agent.h"
#include "engine/objects/transform.h"

namespace modules::navigation {
namespace {

bool Same(const engine::Handle<IQueueable>& h, const IQueueable& walker) {
  return h.Get() == &walker;
}

}  // namespace

engine::SplineContainer* WalkerQueue::Spline() {
  return ResolveComponent<engine::SplineContainer>(false);
}

// The reference is to the live list, so queue changes made while walking it invalidate the
// iteration.
const std::vector<engine::Handle<IQueueable>>& WalkerQueue::Queue() {
  DropDead();
  return queue_;
}

void WalkerQueue::Enqueue(IQueueable& walker) {
  // A walker that is already queued keeps its place.
  if (IndexOf(walker) >= 0) return;
  queue_.emplace_back(&walker);
}

void WalkerQueue::Dequeue(IQueueable& walker) {
  std::erase_if(queue_, [&walker](const auto& h) { return Same(h, walker); });
}

int WalkerQueue::IndexOf(const IQueueable& walker) {
  DropDead();
  const auto it = std::find_if(queue_.begin(), queue_.end(),
                               [&walker](const auto& h) { return Same(h, walker); });
  return it == queue_.end() ? -1 : static_cast<int>(it - queue_.begin());
}

int WalkerQueue::Length() {
  DropDead();
  return static_cast<int>(queue_.size());
}

engine::Vec3 WalkerQueue::WaitPosition(const IQueueable& walker) {
  // With a step of 0.2 the third walker waits at 0.4. One that is not queued has index -1, which
  // PointAt clamps to the start.
  return PointAt(step * static_cast<float>(IndexOf(walker)));
}

bool WalkerQueue::CanCheckout(IQueueable& walker) {
  if (IndexOf(walker) > 0) return false;
  return engine::NavAgent::Reached(walker.Agent(), walker.Tf().Position(), PointAt(0.0f));
}

bool WalkerQueue::CheckoutReady() {
  // Must come before front(): it leaves only live handles, so Get() can be dereferenced.
  DropDead();
  if (queue_.empty()) return false;
  return CanCheckout(*queue_.front().Get());
}

engine::Vec3 WalkerQueue::PointAt(float fraction) {
  // Places past the end of the line all stand at its end.
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  const engine::SplineContainer* spline = Spline();
  return spline != nullptr ? spline->EvaluatePosition(clamped) : Tf().Position();
}

void WalkerQueue::DropDead() {
  std::erase_if(queue_, [](const auto& h) { return !h.Alive(); });
}

}  // namespace modules::navigation
