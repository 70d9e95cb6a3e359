/*
 * Hands out tween steps and takes them back, so a step's memory outlives its use in one queue.
 * Steps returned while an action runs are parked with their actions intact, and the outermost
 * EndAction() empties them into the spares.
 */
#include "core/ez_tween/ez_step_pool.h"

#include <utility>

namespace core::ez_tween {

EZStepPool::EZStepPool() {
  spare_.reserve(kInitialCapacity);
  waiting_.reserve(kInitialCapacity);
}

std::unique_ptr<EZStep> EZStepPool::Get(EZAction action, float duration) {
  std::unique_ptr<EZStep> step;
  if (spare_.empty()) {
    step = std::make_unique<EZStep>();
    ++created_;
  } else {
    step = std::move(spare_.back());
    spare_.pop_back();
  }
  step->Duration = duration;
  step->Action = std::move(action);
  return step;
}

void EZStepPool::Remove(std::unique_ptr<EZStep> step) {
  if (!step) return;
  if (acting_ > 0) {
    waiting_.push_back(std::move(step));
  } else {
    Keep(std::move(step));
  }
}

void EZStepPool::EndAction() {
  if (--acting_ > 0) return;
  // Letting an action go may give back more steps (a queue it held dies): they wait too.
  ++acting_;
  while (!waiting_.empty()) {
    // Taken out of the vector first: Keep() may re-enter Remove(), whose push_back can move the
    // storage.
    std::unique_ptr<EZStep> step = std::move(waiting_.back());
    waiting_.pop_back();
    Keep(std::move(step));
  }
  --acting_;
}

void EZStepPool::Keep(std::unique_ptr<EZStep> step) {
  step->Action = nullptr;
  spare_.push_back(std::move(step));
}

}  // namespace core::ez_tween
