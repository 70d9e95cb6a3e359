#pragma once

#include <cstddef>
#include <deque>
#include <utility>

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/analytics_event.h"
#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"

namespace core::analytics {

// Hands every event record to every registered provider. A provider's failure is logged
// and contained: the others, and later records, are delivered as usual.
class ServiceKelAnalytics : public mvvm::KelBehaviour {
 public:
  static dependency_management::SingleContainer<ServiceKelAnalytics>& Container() {
    return dependency_management::KelLocator::Single<ServiceKelAnalytics>();
  }
  static dependency_management::EntitySet<AAnalyticsProvider>& Providers() {
    return AAnalyticsProvider::Set();
  }

  template <AnalyticsRecord T>
  void Send(T&& payload) {
    Dispatch(AnalyticsEvent(std::forward<T>(payload)));
  }
  void Dispatch(const AnalyticsEvent& payload);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::deque<dependency_management::EntitySet<AAnalyticsProvider>::Members> copies_;
  std::size_t depth_ = 0;
};

}  // namespace core::analytics
