#pragma once

#include <cmath>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/mvvm/listener.h"
#include "engine/objects/listener_list.h"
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

// The listening side of an observable value: what a class hands out when it publishes a
// value that only it sets. AddListener calls the new listener at once with the current
// value (that call is not guarded: its error reaches the caller).
template <class T>
class ReadOnlyObservable {
 public:
  using ValueType = T;
  using ListenerType = Listener<const T&>;

  ReadOnlyObservable(const ReadOnlyObservable&) = delete;
  ReadOnlyObservable& operator=(const ReadOnlyObservable&) = delete;

  const T& Value() const { return value_; }

  void AddListener(ListenerType listener) {
    ListenerType copy = listener;
    if (!listeners_.Add(std::move(listener))) return;
    copy(value_);
  }
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void AddListener(Owner* owner, Method method) { AddListener(ListenerType(owner, method)); }

  void RemoveListener(const ListenerType& listener) { listeners_.Remove(listener); }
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

  bool HasListener(const ListenerType& listener) const { return listeners_.Contains(listener); }
  std::size_t ListenerCount() const { return listeners_.Count(); }

 protected:
  ReadOnlyObservable() requires std::default_initializable<T>
  = default;
  explicit ReadOnlyObservable(T value) : value_(std::move(value)) {}
  ~ReadOnlyObservable() = default;

  T value_{};
  engine::ListenerList<const T&> listeners_{"ObservableData listener raised an exception:"};

 private:
  template <class F>
  static ListenerType MakeListener(F&& f) {
    if constexpr (std::is_same_v<std::remove_cvref_t<F>, ListenerType>) {
      return std::forward<F>(f);
    } else {
      return ListenerType::Unique(std::forward<F>(f));
    }
  }
};

// A value with ordered change listeners.
//
// Setting an equal value does nothing; a different value notifies every listener with
// it. A listener that raises an error is logged and the others still run. Not copyable
// nor movable: listeners and bindings hold on to it for its owner's lifetime.
template <class T>
class ObservableData : public ReadOnlyObservable<T> {
 public:
  ObservableData() requires std::default_initializable<T>
  = default;
  explicit ObservableData(T value) : ReadOnlyObservable<T>(std::move(value)) {}

  void SetValue(T value) {
    if (ObservableEquals(this->value_, value)) return;
    this->value_ = std::move(value);
    Touch();
  }
  // Like SetValue, by assignment into the kept value: a text or a list keeps its room.
  void Assign(const T& value) {
    if (ObservableEquals(this->value_, value)) return;
    this->value_ = value;
    Touch();
  }

  // Changes the inside of a composite value in place, then notifies.
  template <class F>
  requires std::invocable<F&, T&>
  void Modify(F&& change) {
    change(this->value_);
    Touch();
  }

  // Notifies every listener with the current value, changed or not.
  void Touch() {
    if (this->listeners_.Empty()) return;
    // A listener may set the value again: this pass goes on with the value it started with.
    if constexpr (std::is_same_v<T, std::string>) {
      // The pass's copy borrows the room kept from the last pass, so a text counting up
      // every frame takes nothing from the heap, and gives it back unless a listener
      // destroyed this observable meanwhile.
      if (!alive_) alive_ = std::make_shared<bool>(true);
      const std::shared_ptr<bool> alive = alive_;
      std::string value = std::move(spare_);
      value.assign(this->value_);
      this->listeners_.Dispatch(value);
      if (*alive) spare_ = std::move(value);
    } else {
      const T value = this->value_;
      this->listeners_.Dispatch(value);
    }
  }

  ~ObservableData() {
    if (alive_) *alive_ = false;
  }

 private:
  std::string spare_;            // texts only: the room of the last pass's copy
  std::shared_ptr<bool> alive_;  // made at the first such pass
};

}  // namespace core::mvvm
