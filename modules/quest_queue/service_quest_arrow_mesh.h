#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "modules/quest_queue/i_quest_arrow_system.h"
#include "modules/quest_queue/quest_arrow_book.h"

namespace modules::quest_queue {

// The root of a pointer template: what the pointer pool hands out.
class QuestArrowPointer : public core::mvvm::KelBehaviour {};

// Guidance as a pointer floating beside the player toward a target off screen, and
// hovering above it, bobbing and spinning, once it is on screen.
class ServiceQuestArrowMesh : public core::mvvm::KelBehaviour, public IQuestArrowSystem {
 public:
  // Configuration.
  engine::Handle<engine::Template> arrowPrefab;
  float lerpForce = 10.0f;
  float turnSpeed = 1.0f;
  float verticalTurningOffset = 3.0f;
  float verticalPointerOffset = 1.0f;
  float pointerDistance = 3.0f;
  float pulseFrequency = 1.0f;
  float pulseAmplitude = 1.0f;

  void Add(Targets targets) override;
  void Remove(Targets targets) override;
  QuestArrowPointer* ArrowOf(const engine::Handle<engine::GameObject>& target) const {
    return book_.ArrowOf(target);
  }
  std::size_t ArrowCount() const { return book_.Count(); }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  QuestArrowBook<QuestArrowPointer> book_;
};

}  // namespace modules::quest_queue
