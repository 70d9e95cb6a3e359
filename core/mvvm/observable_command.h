#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "core/mvvm/listener.h"
#include "core/mvvm/listener_list.h"
#include "engine/objects/subscription.h"

namespace core::mvvm {

namespace detail {

inline constexpr std::string_view kCommandErrorHead =
    "ObservableCommand listener raised an exception:";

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

  void RemoveListener(const ListenerType& listener) { listeners_.Remove(listener.Key()); }
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void RemoveListener(Owner* owner, Method method) { RemoveListener(ListenerType(owner, method)); }

  // Adds a listener (a lambda gets an identity of its own) and returns the handle that
  // removes it.
  template <class F>
  [[nodiscard]] engine::Subscription Subscribe(F&& f) {
    if constexpr (std::is_same_v<std::remove_cvref_t<F>, ListenerType>) {
      return listeners_.Subscribe(std::forward<F>(f));
    } else {
      return listeners_.Subscribe(ListenerType::Unique(std::forward<F>(f)));
    }
  }

  bool HasListener(const ListenerType& listener) const {
    return listeners_.Contains(listener.Key());
  }
  std::size_t ListenerCount() const { return listeners_.Count(); }

 protected:
  ~CommandListeners() = default;

  template <class... Values>
  void Dispatch(const Values&... values) const {
    if (listeners_.Empty()) return;
    listeners_.Dispatch(kCommandErrorHead, values...);
  }

 private:
  ListenerList<Args...> listeners_;
};

}  // namespace detail

// A signal with ordered listeners. `ObservableCommand<>` (that is, `ObservableCommand<void>`)
// carries nothing; `ObservableCommand<TPayload>` hands each listener the payload. Emit calls
// the listeners registered at that moment; the first listener error ends the emission and
// is logged, the caller never sees it. A command keeps nothing between emissions.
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
