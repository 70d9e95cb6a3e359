#pragma once

#include "engine/objects/component.h"

namespace core::utils {

// Removes its object as soon as any key or touch is down (splash and hint overlays).
class DestroyOnAnyKey final : public engine::Component {
 protected:
  void OnUpdate() override;
};

}  // namespace core::utils
