/*
 * Runs coroutine tasks in step with a frame loop. Start puts a task in a record and runs it to its
 * first wait; that wait arrives through ArmWait in Arm, which stores what ends it and which
 * coroutine to resume. Each frame the clocks are set first, then ResumeReady resumes the records
 * that are due. Finish destroys a task's frame, while Compact takes its record off the list; a
 * cancel made while a task is being resumed leaves Compact to a later call, because loops up the
 * stack still use the list.
 */
#include "engine/async/task_scheduler.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

namespace detail {
void ArmWait(TaskRoot* root, std::coroutine_handle<> h, WaitKind kind, double amount,
             std::function<bool()> condition) {
  if (root == nullptr || root->scheduler == nullptr) {
    // A task that nobody scheduled cannot wait; resuming it here would run it outside the loop.
    Log::Error("A task waited without a scheduler; it will never resume");
    return;
  }
  root->scheduler->Arm(*root, h, kind, amount, std::move(condition));
}
}  // namespace detail

TaskScheduler::~TaskScheduler() {
  // A coroutine handle does not free its frame by itself, so dropping the records without this
  // would leak the frames.
  CancelAll();
}

TaskId TaskScheduler::Start(Task<> task, Handle<Tracked> owner, TaskOwnerName ownerName) {
  // A task of an owner that has died would run its first step on a dead object.
  if (!task.Valid() || (owner.Assigned() && !owner.Alive())) return 0;
  auto handle = task.Release();
  std::unique_ptr<detail::TaskRoot> root;
  if (spareRoots_.empty()) {
    root = std::make_unique<detail::TaskRoot>();
  } else {
    root = std::move(spareRoots_.back());
    spareRoots_.pop_back();
  }
  root->id = nextId_++;
  root->scheduler = this;
  root->owner = std::move(owner);
  root->ownerIdentity = root->owner.Identity();
  root->ownerName = ownerName;
  root->frame = handle;
  root->promise = &handle.promise();
  handle.promise().root = root.get();
  // Stays good while the task runs: a nested Start may move the vector's pointers, but not the
  // record they point to.
  detail::TaskRoot& ref = *root;
  roots_.push_back(std::move(root));
  Run(ref, handle);
  return ref.id;
}

void TaskScheduler::Arm(detail::TaskRoot& root, std::coroutine_handle<> h, detail::WaitKind kind,
                        double amount, std::function<bool()> condition) {
  root.waitKind = kind;
  // The coroutine that waits may be a task awaited deep inside the root's own frame, so it is kept
  // apart from `root.frame`.
  root.resumePoint = h;
  root.armedFrame = frame_;
  root.condition = std::move(condition);
  switch (kind) {
    case detail::WaitKind::kScaledTime:
      // At a scaled time of 10.0, a wait of 0.5 is due once the clock reads 10.5 or more.
      root.deadline = scaledTime_ + amount;
      break;
    case detail::WaitKind::kRealTime:
      root.deadline = realTime_ + amount;
      break;
    default:
      root.deadline = 0.0;
      break;
  }
}

void TaskScheduler::Run(detail::TaskRoot& root, std::coroutine_handle<> h) {
  // Cleared before the resume, since the coroutine may arm its next wait during it; clearing
  // afterwards would erase that wait.
  root.waitKind = detail::WaitKind::kNone;
  root.resumePoint = {};
  root.running = true;
  ++resumeDepth_;
  h.resume();
  --resumeDepth_;
  root.running = false;
  if (root.frame && root.frame.done()) {
    // Logged before Finish, which destroys the frame and with it the promise that holds the
    // exception.
    if (root.promise->exception) {
      try {
        std::rethrow_exception(root.promise->exception);
      } catch (const std::exception& e) {
        Log::Error(std::string("Task failed: ") + e.what(), OwnerName(root));
      } catch (...) {
        Log::Error("Task failed with an unknown error", OwnerName(root));
      }
    }
    Finish(root);
  } else if (root.finished) {
    // Cancelled while it ran: the frame could not be destroyed then.
    Finish(root);
  }
}

void TaskScheduler::Finish(detail::TaskRoot& root) {
  root.finished = true;
  if (root.running) return;  // destroyed once it suspends
  // Destroying the outermost frame also destroys the Task objects living in it, and so the frames
  // of the tasks it awaits.
  if (root.frame) root.frame.destroy();
  root.frame = {};
  root.promise = nullptr;
  root.condition = nullptr;
  root.resumePoint = {};
}

void TaskScheduler::Cancel(TaskId id) {
  for (auto& root : roots_) {
    if (root->id == id && !root->finished) Finish(*root);
  }
  if (resumeDepth_ == 0) Compact();
}

void TaskScheduler::CancelOwnedBy(const Tracked& owner) {
  // Matches the identity stored at the start, so it does not depend on the owner's handle still
  // being alive.
  const void* identity = owner.Anchor();
  for (auto& root : roots_) {
    if (!root->finished && root->ownerIdentity == identity) Finish(*root);
  }
  if (resumeDepth_ == 0) Compact();
}

void TaskScheduler::CancelAll() {
  for (auto& root : roots_) {
    if (!root->finished) Finish(*root);
  }
  if (resumeDepth_ == 0) Compact();
}

bool TaskScheduler::IsRunning(TaskId id) const {
  return std::any_of(roots_.begin(), roots_.end(),
                     [id](const auto& r) { return r->id == id && !r->finished; });
}

std::size_t TaskScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(roots_.begin(), roots_.end(), [](const auto& r) { return !r->finished; }));
}

bool TaskScheduler::Due(detail::TaskRoot& root) {
  // Armed in frame 7, a wait is first looked at in frame 8, even one of zero seconds.
  if (root.armedFrame >= frame_) return false;
  switch (root.waitKind) {
    case detail::WaitKind::kNone:
      return false;
    case detail::WaitKind::kNextFrame:
      return true;
    case detail::WaitKind::kScaledTime:
      return scaledTime_ >= root.deadline;
    case detail::WaitKind::kRealTime:
      return realTime_ >= root.deadline;
    case detail::WaitKind::kCondition:
      return root.condition && root.condition();
  }
  return false;
}

void TaskScheduler::ResumeReady() {
  // Tasks started during this pass are appended past `count` and left for the next one; they have
  // already run to their first wait.
  const std::size_t count = roots_.size();
  // Keeps a cancel made by a task from compacting the list, which would shift the indices of this
  // loop.
  ++resumeDepth_;
  for (std::size_t i = 0; i < count; ++i) {
    detail::TaskRoot& root = *roots_[i];
    if (root.finished || !root.resumePoint) continue;
    if (root.owner.Assigned() && !root.owner.Alive()) {
      Finish(root);
      continue;
    }
    bool due = false;
    try {
      due = Due(root);
    } catch (const std::exception& e) {
      Log::Error(std::string("Task wait condition failed: ") + e.what(), OwnerName(root));
      Finish(root);
      continue;
    }
    if (due) Run(root, root.resumePoint);
  }
  --resumeDepth_;
  Compact();
}

void TaskScheduler::Compact() {
  for (auto& root : roots_) {
    if (root->finished && !root->running) {
      *root = detail::TaskRoot{};  // lets go of the owner now, not when reused
      spareRoots_.push_back(std::move(root));
    }
  }
  // The records moved to the spare list left null pointers behind; the others keep their order.
  std::erase_if(roots_, [](const auto& r) { return r == nullptr; });
}

std::string TaskScheduler::OwnerName(const detail::TaskRoot& root) {
  const Tracked* owner = root.owner.Get();
  return owner != nullptr && root.ownerName != nullptr ? root.ownerName(*owner) : std::string();
}

}  // namespace engine
