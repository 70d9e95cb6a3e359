#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/a_view_model.h"

namespace modules::debug {

// Development builds only: what a debug overlay shows about the running game, measured
// on real time so that the prewarm's time scale does not skew it.
class ModelDebugInfo : public core::mvvm::AViewModel {
 public:
  // Configuration: how often the figures are refreshed, in real seconds.
  float refreshSeconds = 0.5f;

  core::mvvm::ObservableData<float> FramesPerSecond{0.0f};
  core::mvvm::ObservableData<int> Objects{0};
  core::mvvm::ObservableData<float> TimeScale{1.0f};

  static core::dependency_management::SingleContainer<ModelDebugInfo>& Container() {
    return core::dependency_management::KelLocator::Single<ModelDebugInfo>();
  }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  double windowStart_ = -1.0;
  int framesInWindow_ = 0;
};

}  // namespace modules::debug
