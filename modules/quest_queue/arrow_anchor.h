/*
 * Keeps a component listed in a shared container from OnCreate to OnDestroy, so that arrow code
 * can find it without a reference. ServiceQuestArrowLine resolves it every late update and leaves
 * its lines alone when there is none.
 */
#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"

namespace modules::quest_queue {

// Where guidance arrows start: a marker on the player.
class ArrowAnchor : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::SingleContainer<ArrowAnchor>& Container() {
    return core::dependency_management::KelLocator::Single<ArrowAnchor>();
  }

 protected:
  void OnCreate() override { Container().Attach(engine::Handle<ArrowAnchor>(this)); }
  void OnDestroy() override { Container().Detach(engine::Handle<ArrowAnchor>(this)); }
};

}  // namespace modules::quest_queue
