#pragma once

#include <cstdint>

namespace engine {

// A small, fast, seeded generator (xoshiro128**): the same seed gives the same sequence on
// every machine, which is what makes headless runs repeatable.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint32_t NextUInt();
  // Any 32-bit integer.
  std::int32_t NextInt() { return static_cast<std::int32_t>(NextUInt()); }
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included (the ends may come in either order).
  float Range(float min, float max);
  // Uniform in [min, max): the upper end is excluded; returns min when max <= min.
  int Range(int min, int max);

 private:
  std::uint32_t s_[4]{};
};

}  // namespace engine
