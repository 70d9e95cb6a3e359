#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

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
// Lines are written into kept buffers: a call takes nothing from the heap.
class AnalyticsTransport : public engine::Tracked {
 public:
  using Record = nlohmann::ordered_json;

  // The kept calls as JSON objects, read back from their lines.
  class Records {
   public:
    explicit Records(const CallLog<std::string>& lines) : lines_(lines) {}
    Record operator[](std::size_t index) const { return Record::parse(lines_[index]); }
    Record Last() const { return Record::parse(lines_.Last()); }
    std::size_t Size() const { return lines_.Size(); }
    bool Empty() const { return lines_.Empty(); }
    std::size_t Total() const { return lines_.Total(); }
    // Oldest first.
    std::vector<Record> Recent() const;

   private:
    const CallLog<std::string>& lines_;
  };

  AnalyticsTransport();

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

  Records Calls() const { return Records(calls_); }

  // From now on lines wait until WriteHeld, so that the game writes a frame's lines only
  // once the frame's save is committed: analytics never reports what the save lost.
  void HoldLines() { holding_ = true; }
  void WriteHeld();

 private:
  // The line of one call, built in `line_`: Begin, then each argument, then Finish.
  void Begin(std::string_view call);
  void Text(std::string_view key, std::string_view value);
  void Number(std::string_view key, int value);
  void Finish();
  void Append(std::string_view lines);

  std::string path_;
  std::ofstream out_;
  CallLog<std::string> calls_;
  std::string line_;
  bool holding_ = false;
  std::string held_;
};

}  // namespace sdk
