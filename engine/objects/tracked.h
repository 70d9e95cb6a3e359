#pragma once

#include <utility>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Tracked;

namespace detail {
// Shared by an object and every handle to it. The object clears `target` when it dies;
// the anchor itself lives until the last handle lets go, so a handle never dangles.
struct LifeAnchor {
  Tracked* target = nullptr;
  std::uint32_t refs = 0;
};
}  // namespace detail

// Anything that handles can point at: scene objects, components, assets, services.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked();

  detail::LifeAnchor* Anchor() const { return anchor_; }
  // From now on handles to this object test dead, although its memory is still there.
  // The world calls it when it destroys an object and frees the memory a little later.
  void MarkDestroyed() { anchor_->target = nullptr; }
  bool MarkedDestroyed() const { return anchor_->target == nullptr; }

 private:
  detail::LifeAnchor* anchor_;
};

// Raised when code reaches through a handle whose target has died.
class DeadHandleError : public std::logic_error {
 public:
  DeadHandleError() : std::logic_error("The object behind this handle has been destroyed") {}
};

// A non-owning reference that knows whether its target is alive. Works for interfaces
// too, as long as the object behind them is Tracked.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit Handle(T* target) : ptr_(target), anchor_(AnchorOf(target)) { Retain(); }
  Handle(T& target) : Handle(&target) {}  // NOLINT(google-explicit-constructor)

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : ptr_(other.ptr_), anchor_(other.anchor_) {
    Retain();
  }

  Handle(const Handle& other) noexcept : ptr_(other.ptr_), anchor_(other.anchor_) { Retain(); }
  Handle(Handle&& other) noexcept : ptr_(other.ptr_), anchor_(other.anchor_) {
    other.ptr_ = nullptr;
    other.anchor_ = nullptr;
  }
  Handle& operator=(const Handle& other) {
    if (this != &other) {
      Handle copy(other);
      Swap(copy);
    }
    return *this;
  }
  Handle& operator=(Handle&& other) noexcept {
    Handle moved(std::move(other));
    Swap(moved);
    return *this;
  }
  ~Handle() { Release(); }

  // The target, or nullptr once it has died (or when the handle is empty).
  T* Get() const { return anchor_ != nullptr && anchor_->target != nullptr ? ptr_ : nullptr; }
  bool Alive() const { return Get() != nullptr; }
  explicit operator bool() const { return Alive(); }
  // True for a handle that once pointed at something, alive or not.
  bool Assigned() const { return anchor_ != nullptr; }

  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // Identity: the same target, whether alive or not.
  bool operator==(const Handle& other) const {
    return ptr_ == other.ptr_ && anchor_ == other.anchor_;
  }
  bool operator==(std::nullptr_t) const { return !Alive(); }
  const void* Identity() const { return anchor_; }

  template <class U>
  Handle<U> As() const {
    Handle<U> out;
    if (U* cast = dynamic_cast<U*>(Get())) out = Handle<U>(cast);
    return out;
  }

  void Reset() {
    Handle empty;
    Swap(empty);
  }

 private:
  template <class U>
  friend class Handle;

  static detail::LifeAnchor* AnchorOf(T* target) {
    if (target == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Tracked, T>) {
      return static_cast<const Tracked*>(target)->Anchor();
    } else {
      const auto* tracked = dynamic_cast<const Tracked*>(target);
      if (tracked == nullptr) throw std::logic_error("Handle target is not a tracked object");
      return tracked->Anchor();
    }
  }
  T& Checked() const {
    T* target = Get();
    if (target == nullptr) throw DeadHandleError();
    return *target;
  }
  void Retain() noexcept {
    if (anchor_ != nullptr) ++anchor_->refs;
  }
  void Release() {
    detail::LifeAnchor* anchor = std::exchange(anchor_, nullptr);
    ptr_ = nullptr;
    if (anchor != nullptr && --anchor->refs == 0) delete anchor;
  }
  void Swap(Handle& other) noexcept {
    std::swap(ptr_, other.ptr_);
    std::swap(anchor_, other.anchor_);
  }

  T* ptr_ = nullptr;
  detail::LifeAnchor* anchor_ = nullptr;
};

template <class T>
Handle<T> MakeHandle(T* target) {
  return Handle<T>(target);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
  std::size_t operator()(const engine::Handle<T>& h) const noexcept {
    return std::hash<const void*>()(h.Identity());
  }
};
