#pragma once

#include "core/mvvm/a_binding.h"
#include "core/mvvm/view_models/unity_image/a_image_click.h"

namespace core::mvvm::view_models::unity_image {

// A click emits the bound command.
class BindImageClick : public AImageClick<ABindingCommand<>> {
 protected:
  void OnClick() override {
    if (auto* command = Command()) command->Emit();
  }
};

// A click emits the bound command with `arg`.
class BindImageClickArgInt : public AImageClick<ABindingCommand<int>> {
 public:
  // Configuration.
  int arg = 0;

 protected:
  void OnClick() override {
    if (auto* command = Command()) command->Emit(arg);
  }
};

// A click sets the bound flag to `targetValue`.
class BindImageClickBoolSet : public AImageClick<ABindingData<bool>> {
 public:
  // Configuration.
  bool targetValue = false;

 protected:
  void OnClick() override {
    if (auto* data = Data()) data->SetValue(targetValue);
  }
};

// A click turns the bound flag over.
class BindImageClickBoolToggle : public AImageClick<ABindingData<bool>> {
 protected:
  void OnClick() override {
    if (auto* data = Data()) data->SetValue(!data->Value());
  }
};

}  // namespace core::mvvm::view_models::unity_image
