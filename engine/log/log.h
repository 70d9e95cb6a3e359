#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { kDebug, kInfo, kWarning, kError };

std::string_view LogLevelName(LogLevel level);

struct LogRecord {
  LogLevel level = LogLevel::kInfo;
  std::string message;
  std::string context;  // name of the object the message is about, if any
};

// The process-wide log. Records go to the console sink (stderr) unless a capture is
// active, and are always counted so that a run can report its errors and warnings.
class Log {
 public:
  static void Write(LogLevel level, std::string_view message, std::string_view context = {});
  static void Debug(std::string_view message, std::string_view context = {}) {
    Write(LogLevel::kDebug, message, context);
  }
  // Whether a record of `level` goes anywhere (a capture or the console): a message that
  // costs something to build is built only then.
  static bool Writes(LogLevel level);
  static void Info(std::string_view message, std::string_view context = {}) {
    Write(LogLevel::kInfo, message, context);
  }
  static void Warning(std::string_view message, std::string_view context = {}) {
    Write(LogLevel::kWarning, message, context);
  }
  static void Error(std::string_view message, std::string_view context = {}) {
    Write(LogLevel::kError, message, context);
  }
  // "<head>\n<what the error says>" at error level, for errors caught on someone's behalf.
  static void Raised(std::string_view head, std::exception_ptr error);

  struct Counts {
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
  };
  static Counts GetCounts();
  static void ResetCounts();

  // Records below this level are not printed on the console (they are still counted).
  static void SetConsoleLevel(LogLevel level);
};

// While alive, every record is kept here instead of being printed. Captures nest; the
// innermost one receives the records.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  std::vector<LogRecord> AtLevel(LogLevel level) const;
  // How many records at `level` have a message equal to `message`.
  int Count(LogLevel level, std::string_view message) const;
  // How many records at `level` have a message that starts with `prefix`.
  int CountStartingWith(LogLevel level, std::string_view prefix) const;
  void Clear() { records_.clear(); }

 private:
  friend class Log;
  std::vector<LogRecord> records_;
  LogCapture* outer_;
};

}  // namespace engine
