#include "core/ez_tween/ez_runner.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace core::ez_tween {

namespace {
using Locator = dependency_management::KelLocator;

// Room for a queue and the shared pointer's count beside it; enough blocks for a busy
// venue's animations from the start.
constexpr std::size_t kQueueBlockSize = sizeof(EZQueue) + 64;
constexpr std::size_t kQueueBlocksWarm = 128;
}  // namespace

EZRunner::EZRunner(engine::World& world)
    : world_(world),
      queueBlocks_(std::make_shared<engine::BlockPool>(kQueueBlockSize, kQueueBlocksWarm)) {
  scheduled_.reserve(64);
  retired_.reserve(64);
  endOfFrame_ = world_.AddEndOfFrameHook([this] { TickAll(); });
  Locator::Single<EZRunner>(world_).Attach(engine::Handle<EZRunner>(this));
}

EZRunner::~EZRunner() {
  endOfFrame_.Reset();
  Locator::Single<EZRunner>(world_).Detach(engine::Handle<EZRunner>(this));
  std::vector<EZQueuePtr> queues;
  queues.swap(scheduled_);
  for (const EZQueuePtr& queue : queues) {
    queue->scheduled_ = false;
    queue->Clear();
  }
}

EZQueuePtr EZRunner::Spawn() {
  return std::allocate_shared<EZQueue>(engine::PoolAllocator<EZQueue>(queueBlocks_),
                                       EZQueue::Passkey{}, engine::Handle<EZRunner>(this));
}

double EZRunner::Now() const {
  return world_.Time().realtimeSinceStartup;
}

void EZRunner::Schedule(EZQueue& queue) {
  const std::int64_t frame = world_.Time().frameCount;
  queue.firstTickFrame_ = ticking_ ? frame + 1 : frame;
  if (queue.scheduled_) return;
  queue.scheduled_ = true;
  scheduled_.push_back(queue.shared_from_this());
}

void EZRunner::TickAll() {
  const double now = Now();
  const std::int64_t frame = world_.Time().frameCount;
  ticking_ = true;
  // Queues started by these ticks are appended and wait for the next frame.
  const std::size_t count = scheduled_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const EZQueuePtr queue = scheduled_[i];  // the list may grow meanwhile
    if (!queue->run_ || frame < queue->firstTickFrame_) continue;
    try {
      queue->Tick(now);
    } catch (const std::exception& e) {
      queue->Clear();
      engine::Log::Warning(fmt::format("EZ interrupted. {0}", e.what()));
    } catch (...) {
      queue->Clear();
      engine::Log::Warning("EZ interrupted. unknown error");
    }
  }
  ticking_ = false;
  // Idle queues leave the list; they die (unless someone else holds them) only once the
  // list is whole again.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < scheduled_.size(); ++i) {
    if (scheduled_[i]->run_) {
      if (kept != i) std::swap(scheduled_[kept], scheduled_[i]);
      ++kept;
    }
  }
  for (std::size_t i = kept; i < scheduled_.size(); ++i) {
    scheduled_[i]->scheduled_ = false;
    retired_.push_back(std::move(scheduled_[i]));
  }
  scheduled_.resize(kept);
  retired_.clear();
}

}  // namespace core::ez_tween
