#pragma once

#include <string>

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/a_view_model.h"

namespace modules::level_management::splashscreen {

// The splash screen shown while a level loads; its bindings draw it. The bar is not tied
// to real progress: it runs from 0 to 1 in five seconds, fast at first.
class ModelSplashscreen : public core::mvvm::AViewModel {
 public:
  static constexpr float kProgressSeconds = 5.0f;

  core::mvvm::ObservableData<bool> Visible{false};
  core::mvvm::ObservableData<std::string> Message{std::string()};
  core::mvvm::ObservableData<float> Progress{0.0f};

  static core::dependency_management::SingleContainer<ModelSplashscreen>& Container() {
    return core::dependency_management::KelLocator::Single<ModelSplashscreen>();
  }

  void Show(const std::string& label);
  void Hide();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RunProgress();
};

}  // namespace modules::level_management::splashscreen
