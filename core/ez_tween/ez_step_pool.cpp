#include "core/ez_tween/ez_step_pool.h"

#include <utility>

namespace core::ez_tween {

EZStepPool::EZStepPool() {
  spare_.reserve(kInitialCapacity);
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
  step->Action = nullptr;
  spare_.push_back(std::move(step));
}

}  // namespace core::ez_tween
