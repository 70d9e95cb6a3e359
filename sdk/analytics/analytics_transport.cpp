/*
 * Turns each analytics call into one line of JSON, written by hand into a reused buffer. Begin
 * opens the object, Text and Number add arguments in order, and Finish closes it, stores it in the
 * call log and passes it to the file. Once lines are held, they gather in a second buffer until
 * WriteHeld. A write failure closes the file, after which calls are still logged in memory.
 */
#include "sdk/analytics/analytics_transport.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/log/log.h"

namespace sdk {

namespace {

// Room kept for a line: the longest calls of a venue fit, so filling the log takes
// nothing from the heap.
constexpr std::size_t kLineRoom = 192;

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsUtf8(std::string_view text) {
  // Each pass reads one character: the lead byte gives its length and the range allowed for its
  // second byte. For C3 A9 the lead gives length 2, and A9 lies within 80 to BF, so i moves on by
  // 2.
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F
      // would be a surrogate: ED A0 80 is U+D800.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // F0 needs at least 90 to reach U+10000, and F4 may go no higher than 8F, as U+10FFFF is F4
      // 8F BF BF.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A character cut off at the end of the text is malformed, and this check keeps the loop below
    // inside the text.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

// `text` as a JSON string, escaped as the JSON library writes it.
void AppendQuoted(std::string& out, std::string_view text) {
  if (!IsUtf8(text)) {
    // Texts from content may hold anything: bytes that are not UTF-8 are replaced, as the
    // library does it (rare, so its allocations do not matter).
    out += nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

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
    // Leaves the switch for the final return, which also answers for a value outside the enum.
    case ResourceReason::kObsolete:
      break;
  }
  return "obsolete";
}

std::string_view ToText(RewardedPlacementType /*type*/) {
  return "default";
}

std::vector<AnalyticsTransport::Record> AnalyticsTransport::Records::Recent() const {
  // Every line is parsed anew on each call, so the result is a snapshot that later calls do not
  // change.
  std::vector<Record> records;
  records.reserve(lines_.Size());
  for (const std::string& line : lines_.Recent()) records.push_back(Record::parse(line));
  return records;
}

AnalyticsTransport::AnalyticsTransport() {
  calls_.Prepare([](std::string& line) { line.reserve(kLineRoom); });
  line_.reserve(kLineRoom);
  // Starts with room for 4 * 192 = 768 bytes; a busier frame makes it grow.
  held_.reserve(4 * kLineRoom);
}

bool AnalyticsTransport::Open(const std::string& path, std::string& error) {
  // The previous file is closed even if the new one then fails to open, so a failure leaves no
  // file open and an empty path.
  Close();
  out_.open(path, std::ios::out | std::ios::app);
  if (!out_) {
    // A fresh stream drops the error state of the failed attempt.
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
  Begin("designEvent");
  Text("name", name);
  Finish();
}

void AnalyticsTransport::Checkpoint(std::string_view name) {
  Begin("checkpoint");
  Text("name", name);
  Finish();
}

void AnalyticsTransport::ResourceFlow(ResourceFlowType flow, std::string_view currency, int amount,
                                      int finalAmount, std::string_view itemType,
                                      std::string_view itemId, ResourceReason reason) {
  Begin("resourceFlow");
  Text("flow", ToText(flow));
  Text("currency", currency);
  Number("amount", amount);
  Number("finalAmount", finalAmount);
  Text("itemType", itemType);
  Text("itemId", itemId);
  Text("reason", ToText(reason));
  Finish();
}

void AnalyticsTransport::LevelStarted(int level) {
  Begin("levelStarted");
  Number("level", level);
  Finish();
}

void AnalyticsTransport::LevelCompleted() {
  Begin("levelCompleted");
  Finish();
}

void AnalyticsTransport::GameEnded() {
  Begin("gameEnded");
  Finish();
}

void AnalyticsTransport::RewardedSuggested(std::string_view placement, RewardedPlacementType type) {
  Begin("rewardedSuggested");
  Text("placement", placement);
  Text("placementType", ToText(type));
  Finish();
}

// Starts a line such as {"call":"levelStarted","level":3}. Nothing may be added to line_ between
// one call's Finish and the next Begin, which discards it.
void AnalyticsTransport::Begin(std::string_view call) {
  line_.clear();
  line_ += '{';
  Text("call", call);
}

void AnalyticsTransport::Text(std::string_view key, std::string_view value) {
  // Just after Begin the line holds a single brace, so the first key gets no comma. Number needs
  // no such test because "call" always comes before it.
  if (line_.size() > 1) line_ += ',';
  AppendQuoted(line_, key);
  line_ += ':';
  AppendQuoted(line_, value);
}

void AnalyticsTransport::Number(std::string_view key, int value) {
  line_ += ',';
  AppendQuoted(line_, key);
  line_ += ':';
  fmt::format_to(std::back_inserter(line_), "{}", value);
}

void AnalyticsTransport::Finish() {
  line_ += '}';
  // Logged before the newline is added and whether or not a file is open; the newline belongs to
  // the file format alone.
  calls_.Next().assign(line_);
  if (!out_.is_open()) return;
  line_ += '\n';
  if (holding_) {
    held_ += line_;
  } else {
    Append(line_);
  }
}

void AnalyticsTransport::WriteHeld() {
  if (held_.empty()) return;
  // Held lines are dropped when the file has been closed in the meantime, so they do not pile up.
  if (out_.is_open()) Append(held_);
  held_.clear();
}

void AnalyticsTransport::Append(std::string_view lines) {
  out_ << lines;
  // Flushing before the test makes a failure to reach the file show up here, not at some later
  // call.
  out_.flush();
  if (!out_) {
    engine::Log::Warning(
        fmt::format("{}: analytics events cannot be written; the file is closed", path_));
    // Closing clears path_, so the warning that names the file has to come first.
    Close();
  }
}

}  // namespace sdk
