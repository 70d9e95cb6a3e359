/*
 * Tracks a particle effect with a few timers and no individual particles. Enabling may start it,
 * each update passes the frame's scaled time to Simulate, and disabling stops and clears it. While
 * it plays, the time since Play sets the position in the cycle; once emission ends, only the
 * lingering time counts down.
 */
#include "engine/presentation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/world/world.h"

namespace engine {

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0.0f;
  time_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  // Has to come before the resets, because IsEmitting reads playing_ and elapsed_. A stop during
  // the start delay emitted nothing, so it adds no lingering time.
  if (playing_ && IsEmitting()) lingering_ = main_.startLifetime;
  playing_ = false;
  elapsed_ = 0.0f;
  time_ = 0.0f;
  if (clear) lingering_ = 0.0f;
}

void ParticleSystem::Clear() {
  lingering_ = 0.0f;
}

void ParticleSystem::Simulate(float deltaTime) {
  const float dt = std::max(0.0f, deltaTime);
  if (!playing_) {
    lingering_ = std::max(0.0f, lingering_ - dt);
    return;
  }
  elapsed_ += dt;
  const float active = elapsed_ - main_.startDelay;
  if (active < 0.0f) return;
  const float duration = std::max(0.0f, main_.duration);
  if (main_.loop) {
    // With a delay of 0.5 and a duration of 2, 5 seconds after Play gives 4.5 active and a time of
    // 0.5. A zero duration stays at 0, since fmod by zero gives NaN.
    time_ = duration > 0.0f ? std::fmod(active, duration) : 0.0f;
    return;
  }
  if (active < duration) {
    time_ = active;
    return;
  }
  // The cycle is over: what was emitted last fades for its lifetime.
  time_ = duration;
  playing_ = false;
  // Takes off the overshoot of a long step: duration 1, lifetime 1 and 1.25 active leave 0.75.
  lingering_ = std::max(0.0f, main_.startLifetime - (active - duration));
  // Comes last so that listeners see the finished state, and a Play called from one is not
  // overwritten here.
  finished_.Dispatch();
}

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
  Simulate(GetWorld().Time().deltaTime);
}

// An inactive effect shows nothing; it starts over when it comes back.
void ParticleSystem::OnDisable() {
  Stop(true);
}

void ParticleSystem::RegisterType(TypeRegistry& registry) {
  registry.Record<MainModule>("ParticleSystem.MainModule")
      .Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("startDelay", &MainModule::startDelay)
      .Field("startLifetime", &MainModule::startLifetime)
      .Field("startColor", &MainModule::startColor)
      .Field("playOnAwake", &MainModule::playOnAwake);
  registry.Component<ParticleSystem>("ParticleSystem").Field("main", &ParticleSystem::main_);
}

}  // namespace engine
