#include "sdk/analytics/analytics_transport.h"

#include <fmt/format.h>

#include "engine/log/log.h"

namespace sdk {

std::string_view ToText(ResourceFlowType flow) {
  return flow == ResourceFlowType::kSource ? "source" : "sink";
}

std::string_view ToText(ResourceReason reason) {
  switch (reason) {
    case ResourceReason::kRewardedVideo:
      return "rewardedVideo";
    case ResourceReason::kIap:
      return "iap";
    case ResourceReason::kProgression:
      return "progression";
    case ResourceReason::kOther:
      return "other";
    case ResourceReason::kObsolete:
      break;
  }
  return "obsolete";
}

std::string_view ToText(RewardedPlacementType /*type*/) {
  return "default";
}

bool AnalyticsTransport::Open(const std::string& path, std::string& error) {
  Close();
  out_.open(path, std::ios::out | std::ios::app);
  if (!out_) {
    out_ = std::ofstream();
    error = fmt::format("{}: cannot be opened for writing", path);
    return false;
  }
  path_ = path;
  return true;
}

void AnalyticsTransport::Close() {
  if (out_.is_open()) out_.close();
  path_.clear();
}

void AnalyticsTransport::DesignEvent(std::string_view name) {
  Write({{"call", "designEvent"}, {"name", name}});
}

void AnalyticsTransport::Checkpoint(std::string_view name) {
  Write({{"call", "checkpoint"}, {"name", name}});
}

void AnalyticsTransport::ResourceFlow(ResourceFlowType flow, std::string_view currency, int amount,
                                      int finalAmount, std::string_view itemType,
                                      std::string_view itemId, ResourceReason reason) {
  Write({{"call", "resourceFlow"},
         {"flow", ToText(flow)},
         {"currency", currency},
         {"amount", amount},
         {"finalAmount", finalAmount},
         {"itemType", itemType},
         {"itemId", itemId},
         {"reason", ToText(reason)}});
}

void AnalyticsTransport::LevelStarted(int level) {
  Write({{"call", "levelStarted"}, {"level", level}});
}

void AnalyticsTransport::LevelCompleted() {
  Write({{"call", "levelCompleted"}});
}

void AnalyticsTransport::GameEnded() {
  Write({{"call", "gameEnded"}});
}

void AnalyticsTransport::RewardedSuggested(std::string_view placement, RewardedPlacementType type) {
  Write({{"call", "rewardedSuggested"}, {"placement", placement}, {"placementType", ToText(type)}});
}

void AnalyticsTransport::Write(Record record) {
  if (out_.is_open()) {
    // Texts from content may hold anything: bytes that are not UTF-8 are replaced.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    if (holding_) {
      held_ += line;
    } else {
      Append(line);
    }
  }
  calls_.Add(std::move(record));
}

void AnalyticsTransport::WriteHeld() {
  if (held_.empty()) return;
  std::string lines;
  lines.swap(held_);
  if (out_.is_open()) Append(lines);
}

void AnalyticsTransport::Append(const std::string& lines) {
  out_ << lines;
  out_.flush();
  if (!out_) {
    engine::Log::Warning(
        fmt::format("{}: analytics events cannot be written; the file is closed", path_));
    Close();
  }
}

}  // namespace sdk
