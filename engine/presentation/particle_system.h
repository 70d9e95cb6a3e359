#pragma once

#include <functional>

#include "engine/math/color.h"
#include "engine/objects/component.h"
#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"

namespace engine {

class TypeRegistry;

// The record of a particle effect: whether it plays, how far into its cycle it is and
// whether particles are still on screen. Time is scaled game time.
class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 1.0f;       // seconds of one emission cycle
    bool loop = false;           // cycles repeat until stopped
    float startDelay = 0.0f;     // seconds from Play to the first emission
    float startLifetime = 1.0f;  // seconds a particle lives
    Color startColor = kColorWhite;
    bool playOnAwake = true;  // plays whenever the object becomes active
  };

  MainModule& Main() { return main_; }
  const MainModule& Main() const { return main_; }

  // Starts from the beginning; does nothing while already playing.
  void Play();
  // Ends emission; particles already out live on unless `clear`.
  void Stop(bool clear = false);
  // Removes the particles on screen; emission goes on if playing.
  void Clear();

  // From Play until the emission ends (stop, or the end of a cycle that does not loop).
  bool IsPlaying() const { return playing_; }
  // Playing and past the start delay.
  bool IsEmitting() const { return playing_ && elapsed_ >= main_.startDelay; }
  // Emitting, or particles from an earlier emission still live.
  bool IsAlive() const { return IsEmitting() || lingering_ > 0.0f; }
  // Seconds into the current cycle (0 during the start delay).
  float Time() const { return time_; }

  // Called when a cycle that does not loop has played to its end.
  Subscription AddFinishedListener(std::function<void()> listener) {
    return finished_.Subscribe(std::move(listener));
  }

  // Moves the record on by `deltaTime` seconds; the frame loop does this every frame.
  void Simulate(float deltaTime);

  // Content gives the main module as "main": {...}.
  static void RegisterType(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  MainModule main_;
  bool playing_ = false;
  float elapsed_ = 0.0f;  // since Play, delay included
  float time_ = 0.0f;
  float lingering_ = 0.0f;  // lifetime left of the last particles after emission ended
  ListenerList<> finished_{"ParticleSystem finished listener raised an exception:"};
};

}  // namespace engine
