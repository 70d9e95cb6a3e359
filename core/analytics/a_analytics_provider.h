#pragma once

#include "core/analytics/analytics_event.h"
#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/kel_behaviour.h"

namespace core::analytics {

// Base of the components that turn event records into calls of an analytics back end.
// A provider joins the set when it is enabled and leaves it when it is destroyed.
class AAnalyticsProvider : public mvvm::KelBehaviour {
 public:
  static dependency_management::EntitySet<AAnalyticsProvider>& Set() {
    return dependency_management::KelLocator::Set<AAnalyticsProvider>();
  }

  virtual void Send(const AnalyticsEvent& payload) = 0;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace core::analytics
