#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"

namespace modules::demo {

// The demo scene's view model, until the venues exist: counts the runs of the game in a
// stored preference and the whole seconds of game time of this run.
class ModelDemoCounter : public core::mvvm::AViewModel {
 public:
  // Configuration: the stored preference that counts the runs.
  std::string runsKey = "DemoRuns";

  core::mvvm::ObservableData<int> Runs{0};
  core::mvvm::ObservableData<int> Seconds{0};
  core::mvvm::ObservableCommand<> SecondPassed;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  double elapsed_ = 0.0;
};

}  // namespace modules::demo
