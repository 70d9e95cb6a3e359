#include "app/bot_hands.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"
#include "modules/joystick/service_joystick.h"
#include "modules/player/model_player.h"

namespace bistro::app {
namespace {

using modules::joystick::ServiceJoystick;

constexpr float kDeflection = 0.8f;  // of the joystick's radius
constexpr int kPointer = 0;

ServiceJoystick* Joystick() {
  return ServiceJoystick::Container().Resolve(true).Get();
}

}  // namespace

engine::Vec2 BotHands::ScreenDirection(engine::World& /*world*/, engine::Vec2 worldDirection) {
  const float length = glm::length(worldDirection);
  if (length < 1e-5f) return engine::Vec2(0.0f);
  engine::Vec3 wanted(worldDirection.x / length, 0.0f, worldDirection.y / length);
  // The character turns the command by its own rotation: undo that first.
  if (auto* player = modules::player::ModelPlayer::Container().Resolve(true).Get()) {
    wanted = glm::inverse(player->OwnerTf().Rotation()) * wanted;
  }
  // The joystick turns by the camera's heading, a rotation about the vertical axis: its
  // images of the two screen axes give the inverse by projection.
  const engine::Vec2 right = ServiceJoystick::RotateToCamera(engine::Vec2(1.0f, 0.0f));
  const engine::Vec2 up = ServiceJoystick::RotateToCamera(engine::Vec2(0.0f, 1.0f));
  const engine::Vec2 flat(wanted.x, wanted.z);
  engine::Vec2 screen(glm::dot(flat, right), glm::dot(flat, up));
  const float screenLength = glm::length(screen);
  return screenLength > 1e-5f ? screen / screenLength : engine::Vec2(0.0f);
}

void BotHands::Press(engine::World& world, engine::Vec2 at) {
  world.GetInput().QueuePointer({engine::PointerPhase::kDown, kPointer, at});
  down_ = true;
  pressAt_ = at;
  lastMove_ = at;
  ServiceJoystick* joystick = Joystick();
  releasesAtPress_ = joystick != nullptr ? joystick->ReleaseCount() : 0;
}

void BotHands::MoveTo(engine::World& world, engine::Vec2 at) {
  if (glm::length(at - lastMove_) < 0.5f) return;
  world.GetInput().QueuePointer({engine::PointerPhase::kMove, kPointer, at});
  lastMove_ = at;
}

void BotHands::Lift(engine::World& world) {
  if (!down_) return;
  world.GetInput().QueuePointer({engine::PointerPhase::kUp, kPointer, lastMove_});
  down_ = false;
}

void BotHands::Apply(engine::World& world) {
  ServiceJoystick* joystick = Joystick();
  // The game ended the press under the finger: lift it; a new press comes next frame.
  if (down_ && joystick != nullptr && joystick->ReleaseCount() != releasesAtPress_ &&
      !joystick->Pressed()) {
    Lift(world);
    return;
  }
  if (tap_) {
    Lift(world);
    const engine::Vec2 at = *tap_;
    tap_.reset();
    world.GetInput().QueuePointer({engine::PointerPhase::kDown, kPointer, at});
    world.GetInput().QueuePointer({engine::PointerPhase::kUp, kPointer, at});
    return;
  }
  const engine::Vec2 screenDirection = ScreenDirection(world, wanted_);
  if (screenDirection == engine::Vec2(0.0f)) {
    Lift(world);
    return;
  }
  if (!down_) {
    const engine::Screen& screen = world.GetScreen();
    Press(world, engine::Vec2(static_cast<float>(screen.Width()) * 0.5f,
                              static_cast<float>(screen.Height()) * 0.3f));
    return;
  }
  const float radius = joystick != nullptr ? joystick->maxOffset : 100.0f;
  MoveTo(world, pressAt_ + screenDirection * radius * kDeflection);
}

}  // namespace bistro::app
