#pragma once

#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "modules/stacking/stackables/stack_channel.h"

namespace modules::stacking {

class StackableDefinition;

// The trash bin: takes the lowest recyclable item of a stack that stands at it, one per
// signal, and makes it vanish into `unstackPoint`.
class ModelStackableRecycler : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<engine::GameObject> unstackPoint;  // this object when unset
  std::vector<engine::Handle<StackableDefinition>> recyclable;

  StackChannel ChannelStack;
  core::mvvm::ObservableCommand<> OnRecycle;

  void OnStack(ModelStack* const& stack);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace modules::stacking
