/*
 * Stores one callable, either in its own buffer or as a pointer to a heap copy, and drives it
 * through a static table of three functions chosen when the callable is stored. The table pointer
 * is also the empty state: null means that nothing lives in the buffer, and calling, moving and
 * resetting check it first. Only the table's functions know the callable's type, so the rest of
 * the class need not care which of the two forms the buffer holds.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

// A move-only callable that keeps captures of up to `Capacity` bytes inside itself, so
// that making one per tween step or per hook takes nothing from the heap. Larger
// captures still work: they go to the heap, as in std::function.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

  // Without the first exclusion, a non-const InlineFunction would match this template better than
  // the deleted copy constructor.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
           !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
           std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
      InlineFunction(F&& f) {  // NOLINT(google-explicit-constructor)
    using Fn = std::remove_cvref_t<F>;
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> ||
                  IsStdFunction<Fn>::value) {
      if (!f) return;  // an empty one makes an empty one, as std::function does
    }
    if constexpr (kFitsInline<Fn>) {
      ::new (static_cast<void*>(&storage_)) Fn(std::forward<F>(f));
      ops_ = &InlineOps<Fn>::kTable;
    } else {
      ::new (static_cast<void*>(&storage_)) Fn*(new Fn(std::forward<F>(f)));
      ops_ = &HeapOps<Fn>::kTable;
    }
  }

  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f; }

  // Calling an empty one throws std::bad_function_call, as std::function does.
  R operator()(Args... args) const {
    if (ops_ == nullptr) throw std::bad_function_call();
    return ops_->invoke(Storage(), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void* storage, Args&&... args);
    // Moves the callable from `from` into the empty `to` and ends it in `from`.
    void (*relocate)(void* from, void* to) noexcept;
    void (*destroy)(void* storage) noexcept;
  };

  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  // With the default 64 bytes, a lambda holding eight 8-byte pointers fits and one holding nine
  // goes to the heap. So does one whose move may throw, because relocation is noexcept.
  template <class Fn>
  static constexpr bool kFitsInline =
      sizeof(Fn) <= Capacity &&
      alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;

  template <class Fn>
  struct InlineOps {
    static R Invoke(void* storage, Args&&... args) {
      return std::invoke(*std::launder(static_cast<Fn*>(storage)), std::forward<Args>(args)...);
    }
    static void Relocate(void* from, void* to) noexcept {
      Fn* source = std::launder(static_cast<Fn*>(from));
      ::new (to) Fn(std::move(*source));
      source->~Fn();
    }
    static void Destroy(void* storage) noexcept { std::launder(static_cast<Fn*>(storage))->~Fn(); }
    static constexpr Ops kTable{&Invoke, &Relocate, &Destroy};
  };

  template <class Fn>
  struct HeapOps {
    static Fn*& Pointer(void* storage) { return *std::launder(static_cast<Fn**>(storage)); }
    static R Invoke(void* storage, Args&&... args) {
      return std::invoke(*Pointer(storage), std::forward<Args>(args)...);
    }
    // Only the pointer changes place: the callable keeps its heap address, and the pointer left
    // behind needs no destructor.
    static void Relocate(void* from, void* to) noexcept { ::new (to) Fn*(Pointer(from)); }
    static void Destroy(void* storage) noexcept { delete Pointer(storage); }
    static constexpr Ops kTable{&Invoke, &Relocate, &Destroy};
  };

  // Drops const so that the const call operator can run a callable that changes its own captures,
  // such as a mutable lambda.
  void* Storage() const { return const_cast<void*>(static_cast<const void*>(&storage_)); }

  // This object must be empty on entry, because the buffer is overwritten without ending what was
  // in it; move assignment calls Reset first for that reason.
  void MoveFrom(InlineFunction& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->relocate(other.Storage(), Storage());
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void Reset() noexcept {
    if (ops_ == nullptr) return;
    const Ops* ops = ops_;
    // Cleared before the callable is destroyed, so that a destructor that reaches back to this
    // object finds it empty and cannot destroy the callable twice.
    ops_ = nullptr;
    ops->destroy(Storage());
  }

  alignas(std::max_align_t) std::byte storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
