#pragma once

#include "engine/objects/listener.h"

namespace core::mvvm {

// The engine's listener, under the name the view-model code uses.
template <class... Args>
using Listener = engine::Listener<Args...>;

}  // namespace core::mvvm
