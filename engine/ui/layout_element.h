#pragma once

#include "engine/objects/component.h"

namespace engine {

class TypeRegistry;

// Per-element wishes towards the layout group above it.
class LayoutElement final : public Component {
 public:
  // The group leaves the element where it is and gives its place to the next one.
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }

  static void RegisterType(TypeRegistry& registry);

 private:
  bool ignoreLayout_ = false;
};

}  // namespace engine
