#pragma once

namespace modules::quest_queue {

// A quest that takes payloads of type T while it is current (see ServiceQuestQueue::PushEvent).
template <class T>
class IQuestEventHandler {
 public:
  virtual ~IQuestEventHandler() = default;
  virtual void PushEvent(T payload) = 0;
};

}  // namespace modules::quest_queue
