#pragma once

#include "core/mvvm/observable_data.h"

namespace modules::joystick {

// A window that covers the whole screen; screen-edge pointers hide while one is visible.
class IFullScreenWindow {
 public:
  virtual ~IFullScreenWindow() = default;
  virtual core::mvvm::ObservableData<bool>& Visible() = 0;
};

// The locator keys of the windows the overlay pointer hides behind: the levels map's view
// model and the progression window's view model register under these.
class ILevelsMapWindow : public IFullScreenWindow {};
class IProgressionWindow : public IFullScreenWindow {};

}  // namespace modules::joystick
