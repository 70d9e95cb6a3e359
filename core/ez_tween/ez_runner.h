#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/ez_tween/ez_queue.h"
#include "core/ez_tween/ez_step_pool.h"
#include "engine/objects/block_pool.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"

namespace engine {
class World;
}

namespace core::ez_tween {

// Ticks the running tween queues of one world, once per frame in its end-of-frame phase,
// on real time, in the order they started; owns the step pool they share. While it lives
// it is the runner EZ::Spawn() uses. The game host makes one right after its world and
// lets it go before the world.
class EZRunner final : public engine::Tracked {
 public:
  explicit EZRunner(engine::World& world);
  ~EZRunner() override;
  EZRunner(const EZRunner&) = delete;
  EZRunner& operator=(const EZRunner&) = delete;

  // A new, empty queue ticked by this runner.
  EZQueuePtr Spawn();

  EZStepPool& StepPool() { return pool_; }
  const EZStepPool& StepPool() const { return pool_; }
  // Real seconds since start-up, the clock of every tween.
  double Now() const;
  // Queues ticked at the end of this frame (idle ones leave the list after their last tick).
  std::size_t ScheduledCount() const { return scheduled_.size(); }

 private:
  friend class EZQueue;

  void Schedule(EZQueue& queue);
  void TickAll();

  engine::World& world_;
  EZStepPool pool_;
  // The queues' memory: a queue dies when its last owner lets go, and its block is used
  // again by the next one.
  std::shared_ptr<engine::BlockPool> queueBlocks_;
  std::vector<EZQueuePtr> scheduled_;
  std::vector<EZQueuePtr> retired_;
  bool ticking_ = false;
  engine::Subscription endOfFrame_;
};

}  // namespace core::ez_tween
