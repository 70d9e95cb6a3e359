#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// The name an owner gives one of its lambdas so that a listener made afresh with the same
// owner and name finds the one registered earlier. Kept as a 64-bit hash of the name: an
// owner names a handful of lambdas, and telling those apart is all a tag is for.
class ListenerTag {
 public:
  constexpr ListenerTag(const char* name)  // NOLINT(google-explicit-constructor)
      : ListenerTag(std::string_view(name)) {}
  constexpr ListenerTag(std::string_view name) : hash_(Hash(name)) {}  // NOLINT
  ListenerTag(const std::string& name)  // NOLINT(google-explicit-constructor)
      : ListenerTag(std::string_view(name)) {}

  constexpr std::uint64_t Value() const { return hash_; }
  constexpr bool operator==(const ListenerTag&) const = default;

 private:
  static constexpr std::uint64_t Hash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    return hash;
  }

  std::uint64_t hash_;
};

namespace detail {

// The lambda of a tagged or unique listener. Copies of the listener share it, so a copy is
// a pointer and a count; listeners live on the frame-loop thread, the count is plain.
class ListenerClosure {
 public:
  ListenerClosure() = default;
  ListenerClosure(const ListenerClosure&) = delete;
  ListenerClosure& operator=(const ListenerClosure&) = delete;

  void Retain() { ++refs_; }
  void Release() {
    if (--refs_ == 0) delete this;
  }

 protected:
  virtual ~ListenerClosure() = default;

 private:
  std::size_t refs_ = 1;
};

template <class F>
class TypedListenerClosure final : public ListenerClosure {
 public:
  template <class G>
  explicit TypedListenerClosure(G&& g) : f(std::forward<G>(g)) {}
  F f;
};

// One address per type, to tell apart operations whose bytes happen to match.
template <class T>
inline constexpr char kTypeMark = 0;
inline constexpr char kTaggedMark = 0;
inline constexpr char kUniqueMark = 0;

}  // namespace detail

// A callable with an identity, the size of a few pointers: what it calls on (`target`),
// how (`invoke`), and who it is (owner + operation). Two listeners are the same when they
// have the same owner and the same operation, so an owner can detach with a freshly made
// listener for the operation it attached. An empty listener is the null one: lists ignore it.
//
//   Listener<const int&>(this, &Hud::OnCoins)            member of an owner
//   Listener<const int&>(&OnCoinsChanged)                free function
//   Listener<const int&>::Tagged(this, "coins", lambda)  owner + a name for a lambda
//   Listener<const int&>::Unique(lambda)                 a lambda equal only to its copies
template <class... Args>
class Listener {
 public:
  Listener() = default;
  Listener(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Owner*, Args...>
  Listener(Owner* owner, Method method) {
    if (owner == nullptr || method == nullptr) return;
    invoke_ = &CallMember<Owner, Method>;
    target_ = owner;
    owner_ = IdentityOf(owner);
    StoreOperation(method);
  }

  template <class R, class... Params>
  requires std::invocable<R (*)(Params...), Args...> Listener(
      R (*fn)(Params...)) {  // NOLINT(google-explicit-constructor)
    if (fn == nullptr) return;
    invoke_ = &CallFunction<R, Params...>;
    StoreOperation(fn);
  }

  template <class Owner, class F>
  requires std::invocable < std::decay_t<F>
  &, Args... > static Listener Tagged(const Owner* owner, ListenerTag tag, F&& f) {
    if (IsEmpty(f)) return Listener();
    Listener listener(&detail::kTaggedMark, std::forward<F>(f));
    listener.owner_ = IdentityOf(owner);
    std::memcpy(listener.operation_.data(), &tag, sizeof(tag));
    return listener;
  }
  // A lambda with an identity of its own: only this listener (and its copies) equal it.
  template <class F>
  requires std::invocable < std::decay_t<F>
  &, Args... > static Listener Unique(F&& f) {
    if (IsEmpty(f)) return Listener();
    Listener listener(&detail::kUniqueMark, std::forward<F>(f));
    listener.owner_ = listener.target_;
    return listener;
  }

  Listener(const Listener& other)
      : invoke_(other.invoke_),
        target_(other.target_),
        owner_(other.owner_),
        mark_(other.mark_),
        operation_(other.operation_) {
    if (OwnsClosure()) Closure()->Retain();
  }
  Listener(Listener&& other) noexcept { Swap(other); }
  Listener& operator=(Listener other) noexcept {
    Swap(other);
    return *this;
  }
  ~Listener() { Clear(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  // Same owner and same operation.
  bool SameAs(const Listener& other) const {
    return owner_ == other.owner_ && mark_ == other.mark_ && operation_ == other.operation_;
  }
  // The object whose operation this is (the lambda itself for a unique listener).
  const void* Owner() const { return owner_; }

  void operator()(Args... args) const { invoke_(*this, std::forward<Args>(args)...); }

 private:
  using Invoker = void (*)(const Listener&, Args...);
  // Large enough for a member function pointer of any class layout this compiler makes.
  static constexpr std::size_t kOperationBytes = 16;
  // A lambda listener; `mark` says tagged or unique. The closure's count starts at one:
  // this listener's reference.
  template <class F>
  Listener(const char* mark, F&& f)
      : invoke_(&CallClosure<std::decay_t<F>>),
        target_(new detail::TypedListenerClosure<std::decay_t<F>>(std::forward<F>(f))),
        mark_(mark) {}

  // An empty std::function (or function pointer) makes the null listener.
  template <class F>
  static bool IsEmpty(const F& f) {
    if constexpr (std::is_pointer_v<F> || std::is_constructible_v<bool, const F&>) {
      return !static_cast<bool>(f);
    } else {
      return false;
    }
  }

  bool OwnsClosure() const {
    return mark_ == &detail::kTaggedMark || mark_ == &detail::kUniqueMark;
  }
  detail::ListenerClosure* Closure() const {
    return static_cast<detail::ListenerClosure*>(const_cast<void*>(target_));
  }
  void Clear() {
    if (OwnsClosure()) Closure()->Release();
    invoke_ = nullptr;
    target_ = nullptr;
    owner_ = nullptr;
    mark_ = nullptr;
    operation_ = {};
  }
  void Swap(Listener& other) noexcept {
    std::swap(invoke_, other.invoke_);
    std::swap(target_, other.target_);
    std::swap(owner_, other.owner_);
    std::swap(mark_, other.mark_);
    std::swap(operation_, other.operation_);
  }

  template <class Op>
  void StoreOperation(Op op) {
    static_assert(sizeof(Op) <= kOperationBytes);
    static_assert(std::is_trivially_copyable_v<Op>);
    mark_ = &detail::kTypeMark<Op>;
    std::memcpy(operation_.data(), &op, sizeof(Op));
  }
  template <class Op>
  Op LoadOperation() const {
    Op op;
    std::memcpy(&op, operation_.data(), sizeof(Op));
    return op;
  }

  template <class Owner, class Method>
  static void CallMember(const Listener& self, Args... args) {
    auto* owner = static_cast<Owner*>(const_cast<void*>(self.target_));
    std::invoke(self.LoadOperation<Method>(), owner, std::forward<Args>(args)...);
  }
  template <class R, class... Params>
  static void CallFunction(const Listener& self, Args... args) {
    self.LoadOperation<R (*)(Params...)>()(std::forward<Args>(args)...);
  }
  template <class F>
  static void CallClosure(const Listener& self, Args... args) {
    static_cast<detail::TypedListenerClosure<F>*>(self.Closure())->f(std::forward<Args>(args)...);
  }

  // One object seen through different bases is still one owner.
  template <class Owner>
  static const void* IdentityOf(const Owner* owner) {
    if constexpr (std::is_polymorphic_v<Owner>) {
      return dynamic_cast<const void*>(owner);
    } else {
      return static_cast<const void*>(owner);
    }
  }

  Invoker invoke_ = nullptr;
  const void* target_ = nullptr;  // the owner called on, or the closure
  const void* owner_ = nullptr;   // identity: the most derived owner, or the closure
  const char* mark_ = nullptr;    // what `operation_` holds
  std::array<unsigned char, kOperationBytes> operation_{};
};

}  // namespace engine
