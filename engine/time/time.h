#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The clocks of the frame loop. Real time passes as the driver says; scaled time passes
// at real time multiplied by the time scale.
struct FrameTime {
  double realtimeSinceStartup = 0.0;
  double time = 0.0;  // scaled time since start-up
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;
};

// The device's calendar clock (passive income, daily rewards).
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~WallClock() = default;
  virtual TimePoint Now() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// A wall clock that tests and headless runs move by hand (or with the frame loop).
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(TimePoint start = TimePoint{}) : now_(start) {}
  TimePoint Now() const override { return now_; }
  void Set(TimePoint t) { now_ = t; }
  void Advance(std::chrono::duration<double> d) {
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
  }

 private:
  TimePoint now_;
};

}  // namespace engine
