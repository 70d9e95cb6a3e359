/*
 * Drives a particle effect through its playback states and checks when it stops playing, when its
 * particles are gone and how often its end is reported. Most tests step the effect directly with
 * Simulate, while one goes through World::Frame to bring in the time scale. Playing and being
 * alive are separate states: emission can be over while particles still live.
 */
#include "engine/presentation/particle_system.h"

#include <gtest/gtest.h>

#include "engine/objects/game_object.h"
#include "engine/world/world.h"

namespace {

using engine::ParticleSystem;

constexpr float kFrame = 1.0f / 60.0f;

struct DurationCase {
  const char* name;
  float duration;
  float startDelay;
  bool loop;
  float playingAt;   // still playing after this many seconds
  float finishedBy;  // finished after this many seconds (negative: never)
};

class ParticleSystemDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(ParticleSystemDurationTest, PlaysForItsDurationAndReportsTheEnd) {
  const DurationCase& c = GetParam();
  engine::World world;
  engine::GameObject& object = world.CreateObject("Fx");
  auto& fx = object.AddComponent<ParticleSystem>();
  // The component starts playing when it is added, so it is stopped before its duration, delay and
  // loop flag are changed.
  fx.Stop(true);
  fx.Main().duration = c.duration;
  fx.Main().startDelay = c.startDelay;
  fx.Main().loop = c.loop;
  int finished = 0;
  const engine::Subscription sub = fx.AddFinishedListener([&finished] { ++finished; });
  fx.Play();

  fx.Simulate(c.playingAt);
  EXPECT_TRUE(fx.IsPlaying());
  EXPECT_EQ(finished, 0);
  // A looping case has no end, so it is run up to 30 seconds and must still be playing, with no
  // report made.
  const float end = c.finishedBy < 0.0f ? 30.0f : c.finishedBy;
  // Simulate adds to the time already played. OneSecond goes to 0.99 and then 0.02 further, which
  // crosses its end at 1.0.
  fx.Simulate(end - c.playingAt);
  EXPECT_EQ(fx.IsPlaying(), c.finishedBy < 0.0f);
  EXPECT_EQ(finished, c.finishedBy < 0.0f ? 0 : 1);
  fx.Simulate(10.0f);
  EXPECT_EQ(finished, c.finishedBy < 0.0f ? 0 : 1) << "the end is reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleSystemDurationTest,
    ::testing::Values(DurationCase{"OneSecond", 1.0f, 0.0f, false, 0.99f, 1.01f},
                      DurationCase{"WithDelay", 1.0f, 0.5f, false, 1.49f, 1.51f},
                      DurationCase{"Looping", 1.0f, 0.0f, true, 0.5f, -1.0f},
                      DurationCase{"ZeroDuration", 0.0f, 0.25f, false, 0.24f, 0.26f}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ParticleSystem, RunsOnScaledTimeInTheFrameLoop) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("Fx");
  auto& fx = object.AddComponent<ParticleSystem>();  // plays on awake
  ASSERT_TRUE(fx.IsPlaying());
  world.SetTimeScale(4.0f);
  // Each frame adds 4 / 60 s, so 14 frames stay below the 1 s duration and 16 frames reach about
  // 1.07 s.
  for (int i = 0; i < 14; ++i) world.Frame(kFrame);  // 0.93 s of game time
  EXPECT_TRUE(fx.IsPlaying());
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_FALSE(fx.IsPlaying()) << "a 1 s effect at time scale 4 ends after a quarter second";
}

TEST(ParticleSystem, ParticlesOutliveEmissionUntilClearedOrExpired) {
  engine::World world;
  auto& fx = world.CreateObject("Fx").AddComponent<ParticleSystem>();
  fx.Main().startLifetime = 0.5f;
  fx.Simulate(1.0f);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_TRUE(fx.IsAlive());
  // Particles emitted just before the end live for another 0.5 s, so 0.6 s outlasts them all.
  fx.Simulate(0.6f);
  EXPECT_FALSE(fx.IsAlive());

  fx.Play();
  fx.Simulate(0.2f);
  // Stop without an argument ends emission but leaves the living particles, which Clear then
  // removes.
  fx.Stop();
  EXPECT_TRUE(fx.IsAlive());
  fx.Clear();
  EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleSystem, PlayOnAwakeRestartsWhenTheObjectComesBack) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("Fx");
  auto& fx = object.AddComponent<ParticleSystem>();
  fx.Simulate(0.5f);
  EXPECT_FLOAT_EQ(fx.Time(), 0.5f);
  // Deactivation both stops the effect and drops its particles. Coming back starts from time zero
  // instead of resuming at 0.5.
  object.SetActive(false);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_FALSE(fx.IsAlive());
  object.SetActive(true);
  EXPECT_TRUE(fx.IsPlaying());
  EXPECT_FLOAT_EQ(fx.Time(), 0.0f);

  fx.Main().playOnAwake = false;
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(fx.IsPlaying());
}

}  // namespace
