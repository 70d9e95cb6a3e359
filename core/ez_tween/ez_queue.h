#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ez_tween/ez_step.h"
#include "core/ez_tween/ez_step_ring.h"
#include "engine/objects/tracked.h"

namespace core::ez_tween {

class EZRunner;

// A tween sequence: timed steps that run one after the other on real time. Each step's
// action is called every frame with its progress and once more with progress 1 when it
// ends; the next step starts exactly where the previous one should have ended. Adding a
// step starts the queue; the runner then ticks it once per frame, at the end of the frame,
// and keeps it alive while it runs. Made by EZ::Spawn() (or EZRunner::Spawn()).
class EZQueue : public std::enable_shared_from_this<EZQueue> {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  static constexpr std::size_t kInlineSteps = 13;
  static constexpr float kDefaultDuration = 0.3f;
  static constexpr float kYieldDuration = 0.001f;

  EZQueue(Passkey, engine::Handle<EZRunner> runner);
  ~EZQueue();
  EZQueue(const EZQueue&) = delete;
  EZQueue& operator=(const EZQueue&) = delete;

  // A step of `duration` seconds calling `action`. A negative or NaN duration counts as 0.
  EZQueue& Tween(float duration, EZAction action);
  EZQueue& Tween(EZAction action) { return Tween(kDefaultDuration, std::move(action)); }
  // A step of 0 s: `action` runs once, with Linear 1. It may take the EZData or nothing.
  template <class F>
  EZQueue& Call(F&& action) {
    if constexpr (std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>) {
      return Tween(0.0f, nullptr);
    } else if constexpr (std::is_invocable_v<F&, const EZData&>) {
      return Tween(0.0f, EZAction(std::forward<F>(action)));
    } else {
      static_assert(std::is_invocable_v<F&>, "a call takes the step data or nothing");
      return Tween(0.0f, [f = std::forward<F>(action)](const EZData&) mutable { f(); });
    }
  }
  // A step of `duration` without action.
  EZQueue& Delay(float duration) { return Tween(duration, nullptr); }
  // A step that lets the next one start in a later frame.
  EZQueue& Yield() { return Tween(kYieldDuration, nullptr); }
  // A step that asks `condition` every tick and ends when it holds; the next step starts
  // at the following tick, counted from that moment.
  EZQueue& Wait(std::function<bool()> condition);
  // A 0 s step that makes the queue loop when it runs: every completed step goes back to
  // the tail, so the whole queue repeats until Unloop() or Clear().
  EZQueue& Loop();
  EZQueue& Unloop();
  // Drops every step, stops looping and running. Nothing is called.
  EZQueue& Clear();
  // Finishes at once: every remaining step's action is called in order with Linear 1 and
  // its duration as Time, then the queue is cleared.
  EZQueue& Forward();

  bool IsRunning() const { return run_; }
  bool IsLooped() const { return isLooped_; }
  std::size_t StepCount() const { return queue_.Size(); }

 private:
  friend class EZRunner;

  // Makes sure the runner ticks this queue.
  void Run();
  // One frame of the queue at real time `now`.
  void Tick(double now);
  // Takes the head out: back to the tail when looping, to the pool otherwise. True when it
  // went back to the tail.
  bool GoNext();
  void Invoke(EZStep& step, float linear, float time);
  // Gives a step no longer in the queue back to the pool, once no action is running (an
  // action may drop the very step that is calling it).
  void Drop(std::unique_ptr<EZStep> step);
  void FinishWait() { waitDone_ = true; }

  EZStepRing<kInlineSteps> queue_;
  double stepOrigin_ = 0.0;  // real time at which the head step began
  bool isLooped_ = false;
  bool run_ = false;

  engine::Handle<EZRunner> runner_;
  bool scheduled_ = false;           // in the runner's list
  std::int64_t firstTickFrame_ = 0;  // a queue started during the ticks waits for the next frame
  std::uint64_t generation_ = 0;     // bumped by Clear and Forward: a tick in progress stops
  std::uint64_t loopEpoch_ = 0;      // bumped by Unloop: loop steps added before it are disarmed
  bool waitDone_ = false;
  int invoking_ = 0;
  std::vector<std::unique_ptr<EZStep>> dropped_;  // only once the runner is gone
};

using EZQueuePtr = std::shared_ptr<EZQueue>;

}  // namespace core::ez_tween
