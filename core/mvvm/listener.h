#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace core::mvvm {

// Who a listener is: the same owner with the same operation is the same listener, so an
// owner can detach with a freshly made listener for the operation it attached.
class ListenerKey {
 public:
  enum class Kind : std::uint8_t { kNone, kMember, kFunction, kTagged, kToken };

  ListenerKey() = default;

  // `owner` + a member function (any member pointer type up to kMaxBytes).
  template <class Method>
  static ListenerKey Member(const void* owner, Method method) {
    static_assert(std::is_member_function_pointer_v<Method>);
    ListenerKey key(Kind::kMember, owner);
    key.StoreOperation(method);
    return key;
  }
  template <class Fn>
  static ListenerKey Function(Fn* fn) {
    ListenerKey key(Kind::kFunction, nullptr);
    key.StoreOperation(fn);
    return key;
  }
  // An owner and a name the owner chose for one of its lambdas.
  static ListenerKey Tagged(const void* owner, std::string tag) {
    ListenerKey key(Kind::kTagged, owner);
    key.tag_ = std::move(tag);
    return key;
  }
  // A process-unique identity, for listeners kept alive by a Subscription.
  static ListenerKey Unique() {
    static std::uint64_t next = 0;
    ListenerKey key(Kind::kToken, nullptr);
    key.token_ = ++next;
    return key;
  }

  Kind GetKind() const { return kind_; }
  const void* Owner() const { return owner_; }

  bool operator==(const ListenerKey& other) const {
    return kind_ == other.kind_ && owner_ == other.owner_ && token_ == other.token_ &&
           SameType(other) && bytes_ == other.bytes_ && tag_ == other.tag_;
  }

 private:
  // Large enough for a member function pointer of any class layout.
  static constexpr std::size_t kMaxBytes = 32;

  ListenerKey(Kind kind, const void* owner) : kind_(kind), owner_(owner) {}

  template <class Op>
  void StoreOperation(Op op) {
    static_assert(sizeof(Op) <= kMaxBytes);
    static_assert(std::is_trivially_copyable_v<Op>);
    type_ = &typeid(Op);
    std::memcpy(bytes_.data(), &op, sizeof(Op));
  }
  bool SameType(const ListenerKey& other) const {
    if (type_ == other.type_) return true;
    return type_ != nullptr && other.type_ != nullptr && *type_ == *other.type_;
  }

  Kind kind_ = Kind::kNone;
  const void* owner_ = nullptr;
  const std::type_info* type_ = nullptr;
  std::array<unsigned char, kMaxBytes> bytes_{};
  std::uint64_t token_ = 0;
  std::string tag_;
};

// A callable with an identity (see ListenerKey). An empty listener is the "null" one:
// observables ignore it.
//
//   Listener<const int&>(this, &Hud::OnCoins)            member of an owner
//   Listener<const int&>(&OnCoinsChanged)                free function
//   Listener<const int&>::Tagged(this, "coins", lambda)  owner + a name for a lambda
template <class... Args>
class Listener {
 public:
  Listener() = default;
  Listener(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Owner*, Args...>
  Listener(Owner* owner, Method method) {
    if (owner == nullptr || method == nullptr) return;
    key_ = ListenerKey::Member(IdentityOf(owner), method);
    call_ = [owner, method](Args... args) { std::invoke(method, owner, args...); };
  }

  template <class R, class... Params>
  requires std::invocable<R (*)(Params...), Args...> Listener(
      R (*fn)(Params...)) {  // NOLINT(google-explicit-constructor)
    if (fn == nullptr) return;
    key_ = ListenerKey::Function(fn);
    call_ = [fn](Args... args) { fn(args...); };
  }

  template <class F>
  requires std::invocable<F&, Args...>
  static Listener Tagged(const void* owner, std::string tag, F&& f) {
    return Listener(ListenerKey::Tagged(owner, std::move(tag)), std::forward<F>(f));
  }
  // A lambda with an identity of its own: only this listener (and its copies) equal it.
  template <class F>
  requires std::invocable<F&, Args...>
  static Listener Unique(F&& f) { return Listener(ListenerKey::Unique(), std::forward<F>(f)); }

  explicit operator bool() const { return static_cast<bool>(call_); }
  const ListenerKey& Key() const { return key_; }
  bool SameAs(const Listener& other) const { return key_ == other.key_; }

  void operator()(Args... args) const { call_(args...); }

 private:
  template <class F>
  Listener(ListenerKey key, F&& f) : key_(std::move(key)), call_(std::forward<F>(f)) {}

  // One object seen through different bases is still one owner.
  template <class Owner>
  static const void* IdentityOf(Owner* owner) {
    if constexpr (std::is_polymorphic_v<Owner>) {
      return dynamic_cast<const void*>(owner);
    } else {
      return static_cast<const void*>(owner);
    }
  }

  ListenerKey key_;
  std::function<void(Args...)> call_;
};

}  // namespace core::mvvm
