#pragma once

#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"

namespace core::utils {

// Decoration that differs from copy to copy: at creation it places one of `variants`,
// picked at random, as a child at its own origin, then removes itself.
class InjectRandomPrefab final : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Template>> variants;

 protected:
  void OnCreate() override;
};

}  // namespace core::utils
