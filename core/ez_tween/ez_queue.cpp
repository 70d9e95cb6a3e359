#include "core/ez_tween/ez_queue.h"

#include <fmt/format.h>

#include <exception>
#include <limits>

#include "core/ez_tween/ez_runner.h"
#include "engine/log/log.h"

namespace core::ez_tween {

EZQueue::EZQueue(Passkey, engine::Handle<EZRunner> runner) : runner_(std::move(runner)) {}

EZQueue::~EZQueue() {
  while (!queue_.Empty()) Drop(queue_.PopFront());
}

EZQueue& EZQueue::Tween(float duration, EZAction action) {
  // A NaN or negative step would throw the origin of every later step off for good.
  if (!(duration >= 0.0f)) duration = 0.0f;
  std::unique_ptr<EZStep> step;
  if (EZRunner* runner = runner_.Get()) {
    step = runner->StepPool().Get(std::move(action), duration);
  } else {
    step = std::make_unique<EZStep>(EZStep{duration, std::move(action)});
  }
  queue_.PushBack(std::move(step));
  Run();
  return *this;
}

EZQueue& EZQueue::Wait(std::function<bool()> condition) {
  return Tween(std::numeric_limits<float>::max(),
               [condition = std::move(condition)](const EZData& data) {
                 if (!condition || condition()) data.Queue.FinishWait();
               });
}

EZQueue& EZQueue::Loop() {
  // The loop step stays in the queue and runs again every pass; once Unloop() has
  // disarmed it, it no longer switches looping back on, so the pass can end.
  return Tween(0.0f, [epoch = loopEpoch_](const EZData& data) {
    if (epoch == data.Queue.loopEpoch_) data.Queue.isLooped_ = true;
  });
}

EZQueue& EZQueue::Unloop() {
  isLooped_ = false;
  ++loopEpoch_;
  return *this;
}

EZQueue& EZQueue::Clear() {
  ++generation_;
  isLooped_ = false;
  run_ = false;
  waitDone_ = false;
  while (!queue_.Empty()) Drop(queue_.PopFront());
  return *this;
}

EZQueue& EZQueue::Forward() {
  ++generation_;
  try {
    // Steps that these actions add are finished too.
    while (!queue_.Empty()) {
      std::unique_ptr<EZStep> step = queue_.PopFront();
      Invoke(*step, 1.0f, step->Duration);
      Drop(std::move(step));
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(fmt::format("EZ interrupted. {0}", e.what()));
  } catch (...) {
    engine::Log::Warning("EZ interrupted. unknown error");
  }
  return Clear();
}

void EZQueue::Run() {
  if (run_) return;
  EZRunner* runner = runner_.Get();
  if (runner == nullptr) return;  // its world is gone: nothing ticks any more
  run_ = true;
  stepOrigin_ = runner->Now();
  runner->Schedule(*this);
}

void EZQueue::Tick(double now) {
  // Steps sent back to the tail in this tick: once every step of a looping queue has
  // completed, the tick ends, so a loop of 0 s steps cannot hold the frame forever.
  std::size_t recycled = 0;
  while (run_) {
    if (queue_.Empty()) {
      run_ = false;
      return;
    }
    EZStep& step = queue_.Front();
    const double elapsed = now - stepOrigin_;
    const std::uint64_t generation = generation_;
    if (elapsed < static_cast<double>(step.Duration)) {
      Invoke(step, static_cast<float>(elapsed / static_cast<double>(step.Duration)),
             static_cast<float>(elapsed));
      if (generation == generation_ && waitDone_) {
        waitDone_ = false;
        stepOrigin_ = now;
        GoNext();
      }
      return;
    }
    if (isLooped_ && recycled >= queue_.Size()) {
      // A whole pass ran in this tick; the loop starts over from now rather than catching up.
      stepOrigin_ = now;
      return;
    }
    Invoke(step, 1.0f, step.Duration);
    if (generation != generation_) return;  // the action cleared or finished the queue
    stepOrigin_ += static_cast<double>(step.Duration);
    if (GoNext()) ++recycled;
  }
}

bool EZQueue::GoNext() {
  std::unique_ptr<EZStep> step = queue_.PopFront();
  if (isLooped_) {
    queue_.PushBack(std::move(step));
    return true;
  }
  Drop(std::move(step));
  return false;
}

void EZQueue::Invoke(EZStep& step, float linear, float time) {
  if (!step.Action) return;
  struct Depth {
    EZQueue& queue;
    explicit Depth(EZQueue& q) : queue(q) {
      ++queue.invoking_;
      if (EZRunner* runner = queue.runner_.Get()) runner->StepPool().BeginAction();
    }
    ~Depth() {
      if (--queue.invoking_ == 0) queue.dropped_.clear();
      if (EZRunner* runner = queue.runner_.Get()) runner->StepPool().EndAction();
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  } depth(*this);
  step.Action(EZData{*this, linear, time});
}

void EZQueue::Drop(std::unique_ptr<EZStep> step) {
  if (EZRunner* runner = runner_.Get()) {
    runner->StepPool().Remove(std::move(step));
  } else if (invoking_ > 0) {
    dropped_.push_back(std::move(step));
  }
}

}  // namespace core::ez_tween
