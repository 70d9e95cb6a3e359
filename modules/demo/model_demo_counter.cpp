/*
 * Raises a stored run count once on creation, then turns accumulated frame time into whole seconds
 * and an event.
 */
#include "modules/demo/model_demo_counter.h"

#include "core/mvvm/observable_utils.h"
#include "engine/world/world.h"

namespace modules::demo {

const core::mvvm::PropertyTable& ModelDemoCounter::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Runs", &ModelDemoCounter::Runs)
          .Add("Seconds", &ModelDemoCounter::Seconds)
          .Add("SecondPassed", &ModelDemoCounter::SecondPassed);
  return table;
}

void ModelDemoCounter::OnCreate() {
  // Must precede the increment, which has to build on the stored count.
  core::mvvm::ObservableUtils::ConnectPref(GetWorld().GetPrefs(), Runs, runsKey, 0);
  Runs.SetValue(Runs.Value() + 1);
}

void ModelDemoCounter::OnUpdate() {
  elapsed_ += GetWorld().Time().deltaTime;
  const int whole = static_cast<int>(elapsed_);
  // From 2.9 to 3.1 emits once; a jump from 2.9 to 5.1 also emits once.
  if (whole == Seconds.Value()) return;
  Seconds.SetValue(whole);
  SecondPassed.Emit();
}

}  // namespace modules::demo
