/*
 * Sends a worker to a pile worth collecting from, or to idle near the chill point. GetTarget
 * drives it each frame: it ends the state when the load is complete, drops a source that became
 * unusable, and calls Find when none is held. Find filters the sources with Candidates, ranks them
 * with Choose and locks the winner through SetSource. The lock is held in current_ until another
 * source replaces it or Exit releases it.
 */
#include "modules/stacking/s_worker_collect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "core/utils/helper.h"
#include "engine/math/random.h"
#include "engine/world/world_random.h"
#include "modules/stacking/batch_worker_source.h"
#include "modules/stacking/i_worker_target.h"
#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

namespace {

constexpr float kMinChillOffset = 0.00001f;
constexpr float kNearestPickChance = 0.5f;

// A random point on the unit sphere, flattened onto the floor and made unit again, so
// that idle workers spread round the chill point.
engine::Vec3 RandomChillDirection() {
  engine::Random& random = engine::GlobalRandom();
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 2.0f * glm::pi<float>());
  // The ring is the sphere's radius at height z, for example 0.8 at z = 0.6; the max keeps a
  // rounding error from reaching the root as a negative number.
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const engine::Vec3 flat(ring * std::cos(angle), 0.0f, z);
  const float length = glm::length(flat);
  // A point almost straight above or below the centre flattens to nearly nothing; a zero offset
  // avoids dividing by that length.
  if (length <= kMinChillOffset) return engine::Vec3(0.0f);
  return flat / length;
}

bool PileEmpty(const ModelStackableBatch* pile) {
  return pile == nullptr || pile->Amount.Value() <= 0;
}

bool WantedByATarget(const StackableDefinition* kind) {
  const auto& targets = SWorkerCollect::Targets().List();
  return std::any_of(targets.begin(), targets.end(), [kind](const auto& handle) {
    const IWorkerTarget* target = handle.Get();
    return target != nullptr && target->IsEnabled() && target->RequiredStackable() == kind &&
           target->FreeSlots() > 0;
  });
}

float FloorDistance(const engine::Vec3& a, const engine::Vec3& b) {
  return glm::length(engine::Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

}  // namespace

core::dependency_management::EntitySet<BatchWorkerSource>& SWorkerCollect::Sources() {
  return BatchWorkerSource::Set();
}

core::dependency_management::EntitySet<IWorkerTarget>& SWorkerCollect::Targets() {
  return IWorkerTarget::Set();
}

// The previous source is released before the new one is locked, so a worker holds one lock at a
// time. Passing null only releases.
void SWorkerCollect::SetSource(BatchWorkerSource* source) {
  // A source that has gone away is forgotten without being touched.
  if (BatchWorkerSource* previous = current_.Get()) previous->Release();
  current_ = engine::Handle<BatchWorkerSource>(source);
  if (source != nullptr) source->Lock(Subject());
}

void SWorkerCollect::Enter() {
  ChillOffset = RandomChillDirection();
}

void SWorkerCollect::Exit() {
  SetSource(nullptr);
}

// A full load is complete wherever it came from, and an empty stack never is. A partial load is
// complete once its source is gone or its pile is empty: 3 of 5 is delivered rather than topped up
// elsewhere.
bool SWorkerCollect::Completed() {
  const ModelStack* stack = Subject().Stack();
  if (stack == nullptr) return false;
  if (stack->TotalWeight() >= static_cast<float>(stack->Capacity())) return true;
  if (stack->Count() <= 0) return false;
  BatchWorkerSource* source = current_.Get();
  return source == nullptr || PileEmpty(source->Batch());
}

// Refills `found` with the sources that are unlocked, hold items, offer a kind the worker may
// load, and have an enabled target with room for that kind. The last test keeps a worker from
// picking up goods nobody takes.
void SWorkerCollect::Candidates(ModelStackWorker& worker, std::vector<BatchWorkerSource*>& found) {
  found.clear();
  const ModelStack* stack = worker.Stack();
  if (stack == nullptr) return;
  const bool carrying = stack->Count() > 0;
  for (const auto& handle : Sources().List()) {
    BatchWorkerSource* source = handle.Get();
    if (source == nullptr || source->Locked()) continue;
    const ModelStackableBatch* pile = source->Batch();
    if (PileEmpty(pile)) continue;
    const StackableDefinition* kind = pile->definition.Get();
    if (kind == nullptr) continue;
    const bool loadable = std::any_of(worker.loadVariants.begin(), worker.loadVariants.end(),
                                      [kind](const auto& v) { return v.Get() == kind; });
    // The weight is compared with the whole capacity, not with what is left of it; this rules out
    // kinds of which not even one would fit an empty stack.
    if (!loadable || kind->weight > static_cast<float>(stack->Capacity())) continue;
    if (!WantedByATarget(kind)) continue;
    // This matters when a source is disabled while the worker is partly loaded: the replacement
    // must offer a kind already carried.
    if (carrying && !worker.Carries(kind)) continue;
    found.push_back(source);
  }
}

// Free slots decide before priority. With free slots 2, 2, 5 and priorities 1, 3, 9 the second
// source wins, as the third is out despite its 9. Ties are settled by a coin toss between the
// nearest one and a random one.
BatchWorkerSource* SWorkerCollect::Choose(const ModelStackWorker& worker,
                                          const std::vector<BatchWorkerSource*>& candidates) {
  if (candidates.empty()) return nullptr;
  // The fullest piles first: the fewest free slots.
  int fewest = std::numeric_limits<int>::max();
  for (BatchWorkerSource* source : candidates)
    fewest = std::min(fewest, source->Batch()->FreeSlots());
  float highest = std::numeric_limits<float>::lowest();
  for (BatchWorkerSource* source : candidates) {
    if (source->Batch()->FreeSlots() == fewest) highest = std::max(highest, source->priority);
  }
  // Then the highest priority among those; the picks below walk the candidates in order.
  const auto topRanked = [fewest, highest](BatchWorkerSource* source) {
    // Exact float comparison works here because `highest` is a copy of one of these priorities.
    return source->Batch()->FreeSlots() == fewest && source->priority == highest;
  };

  if (engine::GlobalRandom().Value() < kNearestPickChance) {
    const engine::Vec3 from = worker.Position();
    BatchWorkerSource* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (BatchWorkerSource* source : candidates) {
      if (!topRanked(source)) continue;
      const float distance = FloorDistance(from, source->CollectPoint());
      if (distance < best) {  // the first of equals stays
        best = distance;
        nearest = source;
      }
    }
    return nearest;
  }
  const auto count =
      static_cast<int>(std::count_if(candidates.begin(), candidates.end(), topRanked));
  int pick = core::utils::Helper::Rnd().Range(0, count);
  for (BatchWorkerSource* source : candidates) {
    // `pick` counts down only on top-ranked sources: starting at 1, the first lowers it to 0 and
    // the second is returned.
    if (topRanked(source) && pick-- == 0) return source;
  }
  return nullptr;
}

void SWorkerCollect::Find() {
  ModelStackWorker& worker = Subject();
  std::vector<BatchWorkerSource*>& candidates = worker.SourceScratch();
  Candidates(worker, candidates);
  BatchWorkerSource* chosen = Choose(worker, candidates);
  // Finding nothing changes no state; the worker idles and GetTarget searches again on its next
  // call.
  if (chosen == nullptr) return;
  SetSource(chosen);
  if (ModelStack* stack = worker.Stack()) {
    // The stack's allowed kind follows the chosen pile.
    stack->Allowed = chosen->Batch()->definition;
  }
}

engine::Vec3 SWorkerCollect::GetTarget() {
  // The worker is taken by reference up front because the returns after ChangeState still need it
  // when this state no longer exists.
  ModelStackWorker& worker = Subject();
  if (Completed()) {
    ChangeState<SWorkerStep>();  // this state is gone from here on
    return worker.Position();
  }
  // Assigned but null means the source was destroyed, which differs from never having had one. A
  // disabled source still exists and must be released through SetSource.
  if (current_.Assigned()) {
    BatchWorkerSource* source = current_.Get();
    if (source == nullptr) {
      current_.Reset();  // destroyed: nothing left to release
    } else if (!source->IsActiveAndEnabled()) {
      SetSource(nullptr);
    } else if (PileEmpty(source->Batch())) {
      ChangeState<SWorkerStep>();  // a fresh collect state looks again
      return worker.Position();
    }
  }
  if (!current_.Alive()) Find();
  if (BatchWorkerSource* source = current_.Get()) return source->CollectPoint();
  const engine::GameObject* chill = worker.ChillPoint.Get();
  const engine::Vec3 base = chill != nullptr ? chill->Tf().Position() : worker.Position();
  return base + ChillOffset;
}

}  // namespace modules::stacking
