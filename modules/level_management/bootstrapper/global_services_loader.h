#pragma once

#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "modules/level_management/bootstrapper/global_services.h"

namespace modules::level_management::bootstrapper {

// Placed in the first scene: makes sure the global services exist.
class GlobalServicesLoader : public engine::Component {
 public:
  // Configuration.
  engine::Handle<GlobalServices> services;

 protected:
  void OnCreate() override {
    if (GlobalServices* s = services.Get()) s->Init(GetWorld());
  }
};

}  // namespace modules::level_management::bootstrapper
