/*
 * Counts errors and warnings, then sends each record to the innermost capture or, without one, to
 * stderr. The level helpers and Raised end up in Write, which works on a single process-wide
 * LogState. LogCapture objects form a chain through outer_: the constructor puts itself at the
 * head and the destructor puts the previous one back, so they must be destroyed in reverse order
 * of creation.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

struct LogState {
  Log::Counts counts;
  LogCapture* capture = nullptr;
  LogLevel consoleLevel = LogLevel::kInfo;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
  LogState& state = State();
  if (level == LogLevel::kError) ++state.counts.errors;
  if (level == LogLevel::kWarning) ++state.counts.warnings;
  if (state.capture != nullptr) {
    state.capture->records_.push_back(LogRecord{level, std::string(message), std::string(context)});
    return;
  }
  if (level < state.consoleLevel) return;
  if (context.empty()) {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(message.size()), message.data());
  } else {
    std::fprintf(stderr, "[%.*s] %.*s (%.*s)\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(message.size()), message.data(),
                 static_cast<int>(context.size()), context.data());
  }
}

bool Log::Writes(LogLevel level) {
  const LogState& state = State();
  // Repeats the routing of Write and must change with it. Counting plays no part: a caller that
  // skips a warning because this is false also leaves it uncounted.
  return state.capture != nullptr || level >= state.consoleLevel;
}

void Log::Raised(std::string_view head, std::exception_ptr error) {
  std::string text;
  try {
    // Rethrowing is the way to reach the text inside an exception_ptr, which must not be null
    // here.
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "unknown exception";
  }
  std::string message(head);
  message += '\n';
  message += text;
  Error(message);
}

Log::Counts Log::GetCounts() {
  return State().counts;
}
void Log::ResetCounts() {
  State().counts = {};
}
void Log::SetConsoleLevel(LogLevel level) {
  State().consoleLevel = level;
}

LogCapture::LogCapture() : outer_(State().capture) {
  State().capture = this;
}
LogCapture::~LogCapture() {
  State().capture = outer_;
}

std::vector<LogRecord> LogCapture::AtLevel(LogLevel level) const {
  std::vector<LogRecord> out;
  for (const LogRecord& r : records_) {
    if (r.level == level) out.push_back(r);
  }
  return out;
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
  int n = 0;
  for (const LogRecord& r : records_) {
    if (r.level == level && r.message == message) ++n;
  }
  return n;
}

int LogCapture::CountStartingWith(LogLevel level, std::string_view prefix) const {
  int n = 0;
  for (const LogRecord& r : records_) {
    // substr stops at the end of a shorter message, which then fails to match; an empty prefix
    // matches any message.
    if (r.level == level && std::string_view(r.message).substr(0, prefix.size()) == prefix) ++n;
  }
  return n;
}

}  // namespace engine
