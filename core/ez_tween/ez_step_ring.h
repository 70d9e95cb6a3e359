#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/ez_tween/ez_step.h"

namespace core::ez_tween {

// The steps of one queue in order, head first. A ring, so that a looping queue moving its
// head to the tail every pass never allocates; its first `Inline` slots live inside it, so
// that a short queue takes no slots from the heap.
template <std::size_t Inline>
class EZStepRing {
 public:
  EZStepRing() = default;
  EZStepRing(const EZStepRing&) = delete;
  EZStepRing& operator=(const EZStepRing&) = delete;

  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  EZStep& Front() const { return *Slot(head_); }

  void PushBack(std::unique_ptr<EZStep> step) {
    if (count_ == Capacity()) Grow();
    Slot((head_ + count_) % Capacity()) = std::move(step);
    ++count_;
  }
  std::unique_ptr<EZStep> PopFront() {
    std::unique_ptr<EZStep> step = std::move(Slot(head_));
    head_ = (head_ + 1) % Capacity();
    --count_;
    return step;
  }

 private:
  std::size_t Capacity() const { return spill_.empty() ? Inline : spill_.size(); }
  std::unique_ptr<EZStep>& Slot(std::size_t i) const {
    return spill_.empty() ? inline_[i] : spill_[i];
  }
  void Grow() {
    std::vector<std::unique_ptr<EZStep>> bigger(Capacity() * 2);
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(Slot((head_ + i) % Capacity()));
    spill_ = std::move(bigger);
    head_ = 0;
  }

  mutable std::array<std::unique_ptr<EZStep>, Inline> inline_;
  mutable std::vector<std::unique_ptr<EZStep>> spill_;  // every slot, once more are needed
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace core::ez_tween
