/*
 * Provides the world in which joystick tests run and a component that records the commands they
 * cause. The constructor builds the camera, the event system and the canvas, then the input
 * surface with its two knobs, and activates the surface last. Tests queue pointer events through
 * Down, Move and Up, each of which also runs one frame, and then read the recorder or the public
 * pointers. Those pointers refer to objects owned by the world and are valid only as long as it
 * lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/presentation/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "modules/camera/service_camera.h"
#include "modules/joystick/command_joystick.h"
#include "modules/joystick/service_joystick.h"

namespace modules::joystick::testing {

// Writes down every joystick command it is handed.
class CommandRecorder final : public engine::Component {
 public:
  void OnJoystick(CommandJoystick command) { commands.push_back(command); }
  // The listener is bound to this very object, so the recorder has to stay alive while anything
  // may still call it.
  JoystickListener Listener() { return JoystickListener(this, &CommandRecorder::OnJoystick); }

  // Reduces the commands to their states in order of arrival, repeats included, so a test can
  // compare a whole sequence at once.
  std::vector<JoystickState> States() const {
    std::vector<JoystickState> states;
    for (const CommandJoystick& c : commands) states.push_back(c.state);
    return states;
  }

  std::vector<CommandJoystick> commands;
};

// A world on the virtual clock (1080 x 2340 screen) with tweens, the camera service (a camera at
// the origin looking along +z), an event system, and a canvas of scale factor 1 whose full-screen
// input surface carries the joystick; `anchor` and `stick` hang from its lower-left corner, so
// their anchored positions are screen pixels.
class JoystickWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  JoystickWorld() {
    engine::WorldOptions options;
    // The world keeps using this store, which is declared before it and therefore outlives it.
    options.prefs = &prefs;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    cameraObject = &world->CreateObject("Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraService = &cameraObject->AddComponent<camera::ServiceCamera>();

    engine::GameObject& ui = world->CreateObject("Ui");
    ui.AddComponent<engine::Canvas>();
    ui.AddComponent<engine::RectTransform>();
    ui.AddComponent<engine::GraphicRaycaster>();
    surface = &world->CreateObject("Surface", &ui);
    // Inactive while it is being assembled: the joystick must not start before its anchor and
    // stick are assigned below.
    surface->SetActive(false);
    auto& rect = surface->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a size delta of zero stretch the surface over the whole
    // canvas, so a press anywhere on the screen can land on it.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    surface->AddComponent<engine::Image>();
    anchor = &Knob("Anchor");
    stick = &Knob("Stick");
    joystick = &surface->AddComponent<ServiceJoystick>();
    joystick->anchor = engine::Handle<engine::RectTransform>(anchor);
    joystick->stick = engine::Handle<engine::RectTransform>(stick);
    surface->SetActive(true);
  }
  ~JoystickWorld() {
    // The runner was built on the world and has to be gone before the world is.
    tweens.reset();
    world.reset();
  }
  JoystickWorld(const JoystickWorld&) = delete;
  JoystickWorld& operator=(const JoystickWorld&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kFrame);
  }
  // Queues one event and runs a frame so that it is processed before the call returns. A Down, a
  // Move and an Up therefore take three frames, 3/60 = 0.05 s of virtual time.
  void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
    world->GetInput().QueuePointer(engine::PointerEvent{phase, 0, at});
    Frames(1);
  }
  void Down(engine::Vec2 at) { Pointer(engine::PointerPhase::kDown, at); }
  void Move(engine::Vec2 at) { Pointer(engine::PointerPhase::kMove, at); }
  void Up(engine::Vec2 at) { Pointer(engine::PointerPhase::kUp, at); }

  CommandRecorder& Recorder(const char* name = "Listener") {
    return world->CreateObject(name).AddComponent<CommandRecorder>();
  }
  // Turns the camera about the vertical axis, in degrees (0: looking along +z).
  void YawCamera(float degrees) {
    // Sets the rotation outright instead of adding to it: two calls with 90 leave the camera at
    // 90, not 180. The 30 degrees about the x axis come with every call, so even YawCamera(0)
    // differs from the unturned camera of the constructor.
    cameraObject->Tf().SetRotation(engine::QuatFromEuler({30.0f, degrees, 0.0f}));
  }

  // Declared first, so it is built before the world and destroyed after it, and spans the world's
  // whole life.
  engine::LogCapture log;
  engine::MemoryPrefs prefs;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
  engine::GameObject* cameraObject = nullptr;
  camera::ServiceCamera* cameraService = nullptr;
  engine::GameObject* surface = nullptr;
  engine::RectTransform* anchor = nullptr;
  engine::RectTransform* stick = nullptr;
  ServiceJoystick* joystick = nullptr;

 private:
  // Needs the surface to exist already, since the new object becomes its child. Both anchors sit
  // in the lower-left corner, which makes an anchored position of (200, 300) mean that pixel.
  engine::RectTransform& Knob(const char* name) {
    engine::GameObject& o = world->CreateObject(name, surface);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    // The knobs lie over the surface; without this they could catch the press meant for the
    // joystick beneath them.
    o.AddComponent<engine::Image>().SetRaycastTarget(false);
    return rect;
  }
};

}  // namespace modules::joystick::testing
