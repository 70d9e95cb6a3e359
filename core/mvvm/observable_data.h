#pragma once

#include <cmath>
#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/mvvm/listener.h"
#include "core/mvvm/listener_list.h"
#include "engine/objects/subscription.h"

namespace core::mvvm {

// The equality that decides whether setting a value notifies: operator== where the type
// has one (floats with NaN equal to NaN and 0 equal to -0); a type without operator==
// is never equal, so every set notifies.
template <class T>
bool ObservableEquals(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else if constexpr (std::equality_comparable<T>) {
    return static_cast<bool>(a == b);
  } else {
    return false;
  }
}

// A value with ordered change listeners.
//
// Setting an equal value does nothing; a different value notifies every listener with
// it. AddListener calls the new listener at once with the current value (that call is
// not guarded: its error reaches the caller). Errors of listeners during a notification
// are logged and end that pass only. Not copyable nor movable: listeners and bindings
// hold on to it for its owner's lifetime.
template <class T>
class ObservableData {
 public:
  using ValueType = T;
  using ListenerType = Listener<const T&>;

  ObservableData() requires std::default_initializable<T>
  = default;
  explicit ObservableData(T value) : value_(std::move(value)) {}
  ObservableData(const ObservableData&) = delete;
  ObservableData& operator=(const ObservableData&) = delete;

  const T& Value() const { return value_; }

  void SetValue(T value) {
    if (ObservableEquals(value_, value)) return;
    value_ = std::move(value);
    Touch();
  }

  // Changes the inside of a composite value in place, then notifies.
  template <class F>
  requires std::invocable<F&, T&>
  void Modify(F&& change) {
    change(value_);
    Touch();
  }

  // Notifies every listener with the current value, changed or not.
  void Touch() {
    if (listeners_.Empty()) return;
    // A listener may set the value again: this pass goes on with the value it started with.
    const T value = value_;
    listeners_.Dispatch(kErrorHead, value);
  }

  void AddListener(ListenerType listener) {
    ListenerType copy = listener;
    if (!listeners_.Add(std::move(listener))) return;
    copy(value_);
  }
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void AddListener(Owner* owner, Method method) { AddListener(ListenerType(owner, method)); }

  void RemoveListener(const ListenerType& listener) { listeners_.Remove(listener.Key()); }
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void RemoveListener(Owner* owner, Method method) { RemoveListener(ListenerType(owner, method)); }

  // Adds a listener (a lambda gets an identity of its own) and returns the handle that
  // removes it. Like AddListener, calls it at once with the current value.
  template <class F>
  [[nodiscard]] engine::Subscription Subscribe(F&& f) {
    ListenerType listener = MakeListener(std::forward<F>(f));
    ListenerType copy = listener;
    engine::Subscription subscription = listeners_.Subscribe(std::move(listener));
    if (subscription.Active()) copy(value_);
    return subscription;
  }

  bool HasListener(const ListenerType& listener) const {
    return listeners_.Contains(listener.Key());
  }
  std::size_t ListenerCount() const { return listeners_.Count(); }

 private:
  static constexpr std::string_view kErrorHead = "ObservableData listener raised an exception:";

  template <class F>
  static ListenerType MakeListener(F&& f) {
    if constexpr (std::is_same_v<std::remove_cvref_t<F>, ListenerType>) {
      return std::forward<F>(f);
    } else {
      return ListenerType::Unique(std::forward<F>(f));
    }
  }

  T value_{};
  ListenerList<const T&> listeners_;
};

}  // namespace core::mvvm
