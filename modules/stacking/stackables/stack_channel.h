#pragma once

#include <string>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/type_short_name.h"

namespace modules::stacking {

class ModelStack;

// The command a stack interactor feeds: the stack that stands in the area.
using StackChannel = core::mvvm::ObservableCommand<ModelStack*>;

}  // namespace modules::stacking

// Property messages name the stack, not the pointer to it.
template <>
struct core::mvvm::TypeShortNameTrait<modules::stacking::ModelStack*> {
  static std::string Get() { return "ModelStack"; }
};
