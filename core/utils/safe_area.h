#pragma once

#include "engine/objects/component.h"

namespace core::utils {

// Pulls the anchors of its element inside the screen's safe area (notches, rounded
// corners) at creation; anchors already inside stay.
class SafeArea final : public engine::Component {
 protected:
  void OnCreate() override;
};

}  // namespace core::utils
