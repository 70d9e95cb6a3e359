#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/objects/tracked.h"
#include "sdk/call_log.h"

namespace sdk {

enum class ResourceFlowType { kSource, kSink };
enum class ResourceReason { kRewardedVideo, kIap, kProgression, kOther, kObsolete };
enum class RewardedPlacementType { kDefault };

std::string_view ToText(ResourceFlowType flow);
std::string_view ToText(ResourceReason reason);
std::string_view ToText(RewardedPlacementType type);

// Stand-in for the publisher's analytics interface. Each call becomes one JSON object:
// "call" names the operation and the other keys are its arguments by name. The objects
// are kept in memory and, once a file is open, appended to it one line each and flushed
// at once (or, once held, at WriteHeld), so a run that ends abruptly keeps its events.
class AnalyticsTransport : public engine::Tracked {
 public:
  using Record = nlohmann::ordered_json;

  // Appends to `path` from now on; false with `error` set when it cannot be opened.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return out_.is_open(); }
  const std::string& Path() const { return path_; }

  void DesignEvent(std::string_view name);
  void Checkpoint(std::string_view name);
  void ResourceFlow(ResourceFlowType flow, std::string_view currency, int amount, int finalAmount,
                    std::string_view itemType, std::string_view itemId, ResourceReason reason);
  void LevelStarted(int level);
  void LevelCompleted();
  void GameEnded();
  void RewardedSuggested(std::string_view placement,
                         RewardedPlacementType type = RewardedPlacementType::kDefault);

  const CallLog<Record>& Calls() const { return calls_; }

  // From now on lines wait until WriteHeld, so that the game writes a frame's lines only
  // once the frame's save is committed: analytics never reports what the save lost.
  void HoldLines() { holding_ = true; }
  void WriteHeld();

 private:
  void Write(Record record);
  void Append(const std::string& lines);

  std::string path_;
  std::ofstream out_;
  CallLog<Record> calls_;
  bool holding_ = false;
  std::string held_;
};

}  // namespace sdk
