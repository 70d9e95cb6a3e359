#include "core/analytics/service_kel_analytics.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace core::analytics {

void ServiceKelAnalytics::OnCreate() {
  Container().Attach(engine::Handle<ServiceKelAnalytics>(this));
}

void ServiceKelAnalytics::OnDestroy() {
  Container().Detach(engine::Handle<ServiceKelAnalytics>(this));
}

void ServiceKelAnalytics::Dispatch(const AnalyticsEvent& payload) {
  auto& providers = Providers();
  if (providers.Count() == 0) return;
  // In the set's order (newest first) over a copy: a provider may report further records
  // from inside its Send, and the set's one cursor must not be walked twice at once. The
  // copies are kept, one for each depth of such nesting.
  if (depth_ == copies_.size()) copies_.emplace_back();
  auto& members = copies_[depth_];
  members.assign(providers.List().begin(), providers.List().end());
  struct Nesting {
    std::size_t& depth;
    explicit Nesting(std::size_t& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
  } nesting(depth_);
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (!providers.Contains(*it)) continue;
    AAnalyticsProvider* provider = it->Get();
    if (provider == nullptr) continue;
    try {
      provider->Send(payload);
    } catch (...) {
      engine::Log::Raised("Analytics service provider raised an exception:",
                          std::current_exception());
    }
  }
}

}  // namespace core::analytics
