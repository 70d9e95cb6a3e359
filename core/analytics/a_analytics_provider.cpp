/*
 * Adds a provider to the shared set on enable; disabling alone does not remove it.
 */
#include "core/analytics/a_analytics_provider.h"

namespace core::analytics {

void AAnalyticsProvider::OnEnable() {
  Set().Add(engine::Handle<AAnalyticsProvider>(this));
}

void AAnalyticsProvider::OnDestroy() {
  Set().Remove(engine::Handle<AAnalyticsProvider>(this));
}

}  // namespace core::analytics
