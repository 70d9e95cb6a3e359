#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/objects/tracked.h"

namespace engine {

// Names a task's owner in the log when the task fails; called only then, so starting a
// task builds no name.
using TaskOwnerName = std::string (*)(const Tracked& owner);

namespace detail {
struct TaskRoot {
  TaskId id = 0;
  TaskScheduler* scheduler = nullptr;
  Handle<Tracked> owner;
  const void* ownerIdentity = nullptr;
  TaskOwnerName ownerName = nullptr;
  std::coroutine_handle<> frame;
  PromiseBase* promise = nullptr;
  // Current wait.
  WaitKind waitKind = WaitKind::kNone;
  double deadline = 0.0;
  std::int64_t armedFrame = 0;
  std::function<bool()> condition;
  std::coroutine_handle<> resumePoint;
  bool running = false;
  bool finished = false;
};
}  // namespace detail

// Runs the coroutine tasks of one world. Tasks belong to an owner and die with it.
class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs `task` at once up to its first wait.
  TaskId Start(Task<> task, Handle<Tracked> owner, TaskOwnerName ownerName);
  void Cancel(TaskId id);
  void CancelOwnedBy(const Tracked& owner);
  void CancelAll();
  bool IsRunning(TaskId id) const;
  std::size_t Count() const;

  // The clocks that waits are measured against; set by the world every frame.
  void SetNow(double scaledTime, double realTime, std::int64_t frame) {
    scaledTime_ = scaledTime;
    realTime_ = realTime;
    frame_ = frame;
  }
  // Resumes every task whose wait is over (the update phase).
  void ResumeReady();

 private:
  friend void detail::ArmWait(detail::TaskRoot*, std::coroutine_handle<>, detail::WaitKind, double,
                              std::function<bool()>);
  void Arm(detail::TaskRoot& root, std::coroutine_handle<> h, detail::WaitKind kind, double amount,
           std::function<bool()> condition);
  void Run(detail::TaskRoot& root, std::coroutine_handle<> h);
  void Finish(detail::TaskRoot& root);
  bool Due(detail::TaskRoot& root);
  void Compact();
  static std::string OwnerName(const detail::TaskRoot& root);

  std::vector<std::unique_ptr<detail::TaskRoot>> roots_;
  // Records of finished tasks, handed to the next ones started.
  std::vector<std::unique_ptr<detail::TaskRoot>> spareRoots_;
  TaskId nextId_ = 1;
  double scaledTime_ = 0.0;
  double realTime_ = 0.0;
  std::int64_t frame_ = 0;
  int resumeDepth_ = 0;
};

}  // namespace engine
