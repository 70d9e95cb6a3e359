#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/objects/block_pool.h"

namespace core::state_machine {

template <class TSubject, class TState>
class AState;

// The state machine of one actor. The subject owns the machine for life; each state is a
// fresh object made by whoever changes state, and is dropped when the machine leaves it.
// States made through InitWith and Change live in the machine's own pooled blocks, so an
// actor changing state takes nothing from the heap. The machine does no per-frame work:
// the subject asks its current state what to do.
template <class TSubject, class TState>
class FSM {
 public:
  FSM() = default;
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;
  FSM(FSM&&) = delete;
  FSM& operator=(FSM&&) = delete;
  ~FSM() = default;

  // Sets the subject and enters `initState`. A state that was current before is not
  // exited: an actor taken from a pool simply starts over.
  void Init(TSubject& subject, std::unique_ptr<TState> initState) {
    subject_ = &subject;
    EnterState(Require(std::move(initState)));
  }

  // Init with a state of type TInit made from `args` in the machine's blocks.
  template <class TInit, class... Args>
  void InitWith(TSubject& subject, Args&&... args) {
    subject_ = &subject;
    EnterState(Make<TInit>(std::forward<Args>(args)...));
  }

  bool Initialized() const { return state_ != nullptr; }

  TState& State() const {
    if (state_ == nullptr) throw std::logic_error("FSM not initialized");
    return *state_;
  }

  // Exits the current state, if any, and enters `next`.
  void SetState(std::unique_ptr<TState> next) { Switch(Require(std::move(next))); }
  // SetState with a state of type TNext made from `args` in the machine's blocks.
  template <class TNext, class... Args>
  void Change(Args&&... args) {
    Switch(Make<TNext>(std::forward<Args>(args)...));
  }

  TSubject& Subject() const {
    if (subject_ == nullptr) throw std::logic_error("FSM not initialized");
    return *subject_;
  }

 private:
  // Room for a state and its shared count; larger states go to the heap.
  static constexpr std::size_t kStateBlockSize = 256;
  // The state being left and the one entered, with one to spare.
  static constexpr std::size_t kStateBlocks = 3;

  template <class TNext, class... Args>
  std::shared_ptr<TState> Make(Args&&... args) {
    if (!pool_) pool_ = std::make_shared<engine::BlockPool>(kStateBlockSize, kStateBlocks);
    return std::allocate_shared<TNext>(engine::PoolAllocator<TNext>(pool_),
                                       std::forward<Args>(args)...);
  }

  void Switch(std::shared_ptr<TState> entering) {
    // An Exit() may itself change state; whatever it entered is exited in turn, so that
    // every entered state is exited once before the requested one takes over.
    while (state_ != nullptr && !state_->exited_) {
      const std::shared_ptr<TState> leaving = state_;
      leaving->exited_ = true;
      leaving->Exit();
    }
    EnterState(std::move(entering));
  }

  static std::shared_ptr<TState> Require(std::unique_ptr<TState> state) {
    if (state == nullptr) throw std::invalid_argument("FSM cannot enter an empty state");
    return std::shared_ptr<TState>(std::move(state));
  }

  void EnterState(std::shared_ptr<TState> newState) {
    state_ = newState;
    newState->Init(*this);
    // `newState` keeps the state alive until its Enter() returns, even when Enter()
    // changes state again and the machine lets go of it.
    newState->Enter();
  }

  TSubject* subject_ = nullptr;
  std::shared_ptr<TState> state_;
  std::shared_ptr<engine::BlockPool> pool_;  // made with the first pooled state
};

}  // namespace core::state_machine
