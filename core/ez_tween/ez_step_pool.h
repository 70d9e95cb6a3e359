#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/ez_tween/ez_step.h"

namespace core::ez_tween {

// Spare steps shared by every queue of one runner, so that steady animation makes no new
// steps.
class EZStepPool {
 public:
  static constexpr std::size_t kInitialCapacity = 127;

  EZStepPool();
  EZStepPool(const EZStepPool&) = delete;
  EZStepPool& operator=(const EZStepPool&) = delete;

  // A spare step filled with `action` and `duration`, or a new one when none is spare.
  std::unique_ptr<EZStep> Get(EZAction action, float duration);
  // Keeps `step` for reuse; its action is let go as soon as no action of any queue is
  // running (one may be the step's own), so nothing it captured lingers.
  void Remove(std::unique_ptr<EZStep> step);

  // Around every call of a step's action.
  void BeginAction() { ++acting_; }
  void EndAction();

  std::size_t SpareCount() const { return spare_.size(); }
  // Steps made because none was spare, over the pool's life.
  std::size_t CreatedCount() const { return created_; }

 private:
  void Keep(std::unique_ptr<EZStep> step);

  std::vector<std::unique_ptr<EZStep>> spare_;
  std::vector<std::unique_ptr<EZStep>> waiting_;  // given back while an action ran
  int acting_ = 0;
  std::size_t created_ = 0;
};

}  // namespace core::ez_tween
