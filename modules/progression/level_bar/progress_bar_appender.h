#pragma once

#include "core/mvvm/a_binding.h"

namespace modules::progression::level_bar {

// Awards experience to the level bar each time the bound command fires; the stars leave
// from this object.
class ProgressBarAppender : public core::mvvm::ABindingCommand<> {
 public:
  // Configuration.
  int amount = 3;

 protected:
  void OnCommand() override;
};

}  // namespace modules::progression::level_bar
