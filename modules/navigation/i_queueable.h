#pragma once

namespace engine {
class NavAgent;
class Transform;
}  // namespace engine

namespace modules::navigation {

// A member of a walker queue: an actor with a transform and a navigation agent. The
// object behind it must be a tracked component, so that queues hold it by handle.
class IQueueable {
 public:
  virtual ~IQueueable() = default;
  virtual engine::Transform& Tf() const = 0;
  // Null for an actor without an agent.
  virtual engine::NavAgent* Agent() = 0;
};

}  // namespace modules::navigation
