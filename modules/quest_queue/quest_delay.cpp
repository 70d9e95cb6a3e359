/*
 * Starts a coroutine on entry that sets the flag Done() reads once the wait ends.
 */
#include "modules/quest_queue/quest_delay.h"

#include "engine/async/task.h"

namespace modules::quest_queue {

void QuestDelay::OnEnter() {
  StartTask(Wait());
}

engine::Task<> QuestDelay::Wait() {
  co_await engine::WaitSeconds(delaySeconds);
  isDone_ = true;
}

}  // namespace modules::quest_queue
