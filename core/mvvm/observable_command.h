#pragma once

#include <type_traits>
#include <utility>

#include "core/mvvm/listener.h"
#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"

namespace core::mvvm {

namespace detail {

// The registration side shared by both command forms. Adding a listener does not call it.
template <class... Args>
class CommandListeners {
 public:
  using ListenerType = Listener<Args...>;

  CommandListeners() = default;
  CommandListeners(const CommandListeners&) = delete;
  CommandListeners& operator=(const CommandListeners&) = delete;

  void AddListener(ListenerType listener) { listeners_.Add(std::move(listener)); }
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void AddListener(Owner* owner, Method method) { AddListener(ListenerType(owner, method)); }

  void RemoveListener(const ListenerType& listener) { listeners_.Remove(listener); }
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void RemoveListener(Owner* owner, Method method) { RemoveListener(ListenerType(owner, method)); }

  // Adds a listener (a lambda gets an identity of its own) and returns the handle that
  // removes it.
  template <class F>
  [[nodiscard]] engine::Subscription Subscribe(F&& f) {
    return listeners_.Subscribe(std::forward<F>(f));
  }

  bool HasListener(const ListenerType& listener) const { return listeners_.Contains(listener); }
  std::size_t ListenerCount() const { return listeners_.Count(); }

 protected:
  ~CommandListeners() = default;

  void Dispatch(Args... args) const { listeners_.Dispatch(args...); }

 private:
  engine::ListenerList<Args...> listeners_{"ObservableCommand listener raised an exception:"};
};

}  // namespace detail

// A signal with ordered listeners. `ObservableCommand<>` (that is, `ObservableCommand<void>`)
// carries nothing; `ObservableCommand<TPayload>` hands each listener the payload. Emit calls
// the listeners registered at that moment; a listener error is logged and the others still
// run, the caller never sees it. A command keeps nothing between emissions.
template <class TPayload = void>
class ObservableCommand : public detail::CommandListeners<const TPayload&> {
 public:
  using PayloadType = TPayload;

  void Emit(const TPayload& payload) const { this->Dispatch(payload); }
};

template <>
class ObservableCommand<void> : public detail::CommandListeners<> {
 public:
  using PayloadType = void;

  void Emit() const { Dispatch(); }
};

}  // namespace core::mvvm
