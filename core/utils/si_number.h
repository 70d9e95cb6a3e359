#pragma once

#include <string>

namespace core::utils {

// The money text of large numbers: at most one decimal and a suffix from ten thousand up
// ("12.3k", "1M", "2.5G"). Below 10,000 and below zero the number is written in full.
class SiNumber {
 public:
  static constexpr float DivisorK = 1000.0f;
  static constexpr float DivisorM = 1000000.0f;
  static constexpr float DivisorG = 1000000000.0f;
  static constexpr float DivisorT = 1e12f;  // 999,999,995,904 as a float

  static std::string ToSiNumber(int number);
  static std::string ToSiNumber(float number);

  SiNumber() = delete;
};

}  // namespace core::utils
