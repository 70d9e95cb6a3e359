#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/ez_tween/ez_step.h"

namespace core::ez_tween {

// The steps of one queue in order, head first. A ring, so that a looping queue moving its
// head to the tail every pass never allocates.
class EZStepRing {
 public:
  explicit EZStepRing(std::size_t capacity) : slots_(capacity == 0 ? 1 : capacity) {}

  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  EZStep& Front() const { return *slots_[head_]; }

  void PushBack(std::unique_ptr<EZStep> step) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = std::move(step);
    ++count_;
  }
  std::unique_ptr<EZStep> PopFront() {
    std::unique_ptr<EZStep> step = std::move(slots_[head_]);
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return step;
  }

 private:
  void Grow() {
    std::vector<std::unique_ptr<EZStep>> bigger(slots_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) {
      bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    }
    slots_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<std::unique_ptr<EZStep>> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace core::ez_tween
