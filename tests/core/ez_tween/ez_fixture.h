#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace core::ez_tween {

// A world on a virtual clock with its tween runner; frames are driven by hand.
class EZFixture : public ::testing::Test {
 protected:
  EZFixture() { runner = std::make_unique<EZRunner>(world); }
  ~EZFixture() override { runner.reset(); }

  // Frames of `dt` real seconds until `seconds` have passed.
  void Run(float seconds, float dt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  double Now() const { return world.Time().realtimeSinceStartup; }

  engine::LogCapture log;
  engine::World world;
  std::unique_ptr<EZRunner> runner;
};

}  // namespace core::ez_tween
