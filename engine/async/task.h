#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/async/task_frame_pool.h"
#include "engine/async/task_fwd.h"

namespace engine {

class TaskScheduler;

namespace detail {

enum class WaitKind : std::uint8_t { kNone, kScaledTime, kRealTime, kNextFrame, kCondition };

struct TaskRoot;

struct PromiseBase {
  TaskRoot* root = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;

  static void* operator new(std::size_t size) { return AllocateTaskFrame(size); }
  static void operator delete(void* frame, std::size_t size) noexcept {
    FreeTaskFrame(frame, size);
  }

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      std::coroutine_handle<> next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { exception = std::current_exception(); }
};

// Arms the wait of the task chain that `h` belongs to.
void ArmWait(TaskRoot* root, std::coroutine_handle<> h, WaitKind kind, double amount,
             std::function<bool()> condition);

}  // namespace detail

// A coroutine of the frame loop. It starts when awaited by another task or when handed to
// a scheduler (Component::StartTask), and runs on the frame-loop thread only.
template <class T>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::PromiseBase {
    std::optional<T> value;
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    template <class U>
    void return_value(U&& v) {
      value.emplace(std::forward<U>(v));
    }
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Destroy(); }

  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().root = parent.promise().root;
    handle_.promise().continuation = parent;
    return handle_;
  }
  T await_resume() {
    if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    return std::move(*handle_.promise().value);
  }

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

template <>
class [[nodiscard]] Task<void> {
 public:
  struct promise_type : detail::PromiseBase {
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    void return_void() {}
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Destroy(); }

  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().root = parent.promise().root;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() {
    if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// The awaitable waits. Each resumes in the update phase of a later frame, never in the
// frame in which it started.
struct WaitAwaiter {
  detail::WaitKind kind;
  double amount = 0.0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::ArmWait(h.promise().root, h, kind, amount, std::move(condition));
  }
  void await_resume() const noexcept {}
};

// A span of scaled game time (it passes faster when the time scale is above 1).
inline WaitAwaiter WaitSeconds(double seconds) {
  return {detail::WaitKind::kScaledTime, seconds, {}};
}
// A span of real time, whatever the time scale.
inline WaitAwaiter WaitRealSeconds(double seconds) {
  return {detail::WaitKind::kRealTime, seconds, {}};
}
inline WaitAwaiter NextFrame() {
  return {detail::WaitKind::kNextFrame, 0.0, {}};
}
// Checked once a frame from the next frame on. When the condition owns something (a
// shared pointer, a string), name the awaiter before awaiting it:
//   auto loaded = WaitUntil([op] { return op->done; });
//   co_await loaded;
// g++ 12 destroys non-trivial temporaries of a co_await expression twice.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {detail::WaitKind::kCondition, 0.0, std::move(condition)};
}

}  // namespace engine
