/*
 * Makes the analytics components known to content by name.
 */
#include "core/analytics/analytics_types.h"

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/service_kel_analytics.h"
#include "engine/content/type_registry.h"

namespace core::analytics {

void RegisterAnalyticsTypes(engine::TypeRegistry& registry) {
  // Send is pure virtual, so only derived types can be instantiated.
  registry.Component<AAnalyticsProvider>("AAnalyticsProvider");
  registry.Component<ServiceKelAnalytics>("ServiceKelAnalytics");
}

}  // namespace core::analytics
