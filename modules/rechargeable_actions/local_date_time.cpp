/*
 * Converts moments to and from a JSON string of local time with its UTC offset. FromJson unwraps
 * the string and ParseIso reads it left to right, with Digits and Expect moving a shared position.
 * Text that doesn't fit yields nullopt rather than an exception. As the offset is stored, the text
 * still names the same moment after the device changes time zone.
 */
#include "modules/rechargeable_actions/local_date_time.h"

#include <fmt/format.h>

#include <cctype>
#include <ctime>

#include <nlohmann/json.hpp>

namespace modules::rechargeable_actions {

namespace {

using std::chrono::seconds;

// Reads exactly `count` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t& pos, int count) {
  // Checked up front, so the loop can index without testing the end each time.
  if (pos + static_cast<std::size_t>(count) > text.size()) return std::nullopt;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos++];
    // The cast matters because isdigit is undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)".
std::optional<LocalDateTime::TimePoint> ParseIso(std::string_view text) {
  std::size_t pos = 0;
  const auto year = Digits(text, pos, 4);
  if (!year || !Expect(text, pos, '-')) return std::nullopt;
  const auto month = Digits(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  const auto day = Digits(text, pos, 2);
  if (!day || !Expect(text, pos, 'T')) return std::nullopt;
  const auto hour = Digits(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const auto minute = Digits(text, pos, 2);
  if (!minute || !Expect(text, pos, ':')) return std::nullopt;
  const auto second = Digits(text, pos, 2);
  if (!second) return std::nullopt;
  std::chrono::nanoseconds fraction{0};
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    // Nanoseconds per unit of the first decimal: ".25" adds 200,000,000 and then 50,000,000. After
    // nine digits the scale is 0, so further ones are read but add nothing.
    long long scale = 100'000'000;
    const std::size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) != 0) {
      fraction += std::chrono::nanoseconds((text[pos++] - '0') * scale);
      scale /= 10;
    }
    // A dot needs at least one digit after it.
    if (pos == start) return std::nullopt;
  }
  int offsetMinutes = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos++] == '-' ? -1 : 1;
    const auto offsetHours = Digits(text, pos, 2);
    if (!offsetHours || !Expect(text, pos, ':')) return std::nullopt;
    const auto offsetMins = Digits(text, pos, 2);
    if (!offsetMins || *offsetHours > 23 || *offsetMins > 59) return std::nullopt;
    // The sign covers hours and minutes alike: "-05:30" becomes -330.
    offsetMinutes = sign * (*offsetHours * 60 + *offsetMins);
  } else {
    // A time without an offset is refused, as it names no single moment.
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Digits yields no negative numbers, so upper bounds suffice for the time. ok() turns down dates
  // such as 30 February, and a leap second written as 60 is refused too.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const auto local = std::chrono::sys_days(date) + std::chrono::hours(*hour) +
                     std::chrono::minutes(*minute) + seconds(*second) + fraction;
  // Local time is ahead of UTC by the offset, so it is subtracted: 09:30 at +01:00 is 08:30 UTC.
  return std::chrono::time_point_cast<LocalDateTime::TimePoint::duration>(
      local - std::chrono::minutes(offsetMinutes));
}

}  // namespace

std::string LocalDateTime::ToJson(TimePoint moment) {
  // Rounds down to a whole second, so the stored moment is never later than the given one.
  const auto whole = std::chrono::floor<seconds>(moment);
  const std::time_t t = std::chrono::system_clock::to_time_t(whole);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC on that date, daylight saving included. Sign and size are split so that
  // -12600 prints as -03:30.
  const long offset = local.tm_gmtoff;
  const long offsetAbs = offset < 0 ? -offset : offset;
  const std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  offset < 0 ? '-' : '+', offsetAbs / 3600, (offsetAbs % 3600) / 60);
  return nlohmann::json(text).dump();
}

std::optional<LocalDateTime::TimePoint> LocalDateTime::FromJson(std::string_view text) {
  // The false makes malformed text come back as a discarded value instead of throwing.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_string()) return std::nullopt;
  return ParseIso(parsed.get_ref<const std::string&>());
}

}  // namespace modules::rechargeable_actions
