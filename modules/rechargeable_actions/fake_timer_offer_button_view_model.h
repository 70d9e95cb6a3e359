#pragma once

#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/ui/text_label.h"
#include "modules/rechargeable_actions/rechargeable_action_handler.h"

namespace modules::rechargeable_actions {

// The countdown on an offer button that starts again whenever it runs out, so the offer
// always seems about to end.
class FakeTimerOfferButtonViewModel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<RechargeableActionHandler> _rechargeableActionHandler;
  engine::Handle<engine::TextLabel> _remainingTimeOutput;

  core::mvvm::ObservableData<std::string> TimerText;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Subscription> listening_;
};

}  // namespace modules::rechargeable_actions
