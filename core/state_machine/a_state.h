#pragma once

#include <memory>
#include <utility>

#include "core/state_machine/fsm.h"

namespace core::state_machine {

// Base of every state of one actor kind. `TState` is the family's abstract state class,
// which derives from this one and adds the queries its subject asks (walk targets...).
template <class TSubject, class TState>
class AState {
 public:
  AState() = default;
  AState(const AState&) = delete;
  AState& operator=(const AState&) = delete;
  virtual ~AState() = default;

  virtual void Enter() {}
  virtual void Exit() {}

 protected:
  TSubject& Subject() const { return Machine().Subject(); }

  void ChangeState(std::unique_ptr<TState> nextState) { Machine().SetState(std::move(nextState)); }

  template <class TNext, class... Args>
  void ChangeState(Args&&... args) {
    Machine().template Change<TNext>(std::forward<Args>(args)...);
  }

  FSM<TSubject, TState>& Machine() const {
    if (fsm_ == nullptr) throw std::logic_error("FSM not initialized");
    return *fsm_;
  }

 private:
  friend class FSM<TSubject, TState>;

  void Init(FSM<TSubject, TState>& fsm) { fsm_ = &fsm; }

  FSM<TSubject, TState>* fsm_ = nullptr;
  bool exited_ = false;
};

}  // namespace core::state_machine
