#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"

namespace modules::quest_queue {

class ServiceQuestQueue;

// Tutorial-only scene content (fences, arrows painted on the floor): its object goes once
// the venue's quest step reaches `destroyStep`, at once on a restart past it.
class QuestConditionalObject : public core::mvvm::KelBehaviour {
 public:
  int destroyStep = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Follow(ServiceQuestQueue* queue);
  void OnStep(int step);

  engine::Subscription queue_;
  engine::Subscription step_;
};

}  // namespace modules::quest_queue
