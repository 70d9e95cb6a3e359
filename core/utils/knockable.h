#pragma once

#include "engine/objects/component.h"

namespace core::utils {

// A prop that falls over when something bumps into it: on the first contact it gets a
// rigid body (or uses the one it has), is pushed with the velocity of whatever hit it plus
// one unit upwards, stops reacting, and its object is destroyed `destroyDelay` seconds of
// game time later. Something that hits it without a body of its own counts as standing
// still, so the prop only hops up.
class Knockable : public engine::Component {
 public:
  float destroyDelay = 5.0f;

 protected:
  void OnCollision(const engine::Collision& collision) override;

 private:
  bool knocked_ = false;
};

}  // namespace core::utils
