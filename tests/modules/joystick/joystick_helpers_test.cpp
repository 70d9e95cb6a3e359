/*
 * Checks three helpers around the joystick service: a lock driven by a screen's flag, a service
 * that runs an action for a key, and a keyboard source of joystick commands. Every fixture builds
 * its own JoystickWorld, feeds pointer moves or queued keys into it, steps frames where keys are
 * involved, and compares what a recorder or a call list collected. The two joystick fixtures clear
 * the recorder at the end of setup, so their tests count commands from an empty start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/listener.h"
#include "engine/input/input.h"
#include "modules/joystick/bind_joystick_locker.h"
#include "modules/joystick/keyboard_joystick.h"
#include "modules/joystick/service_input_key.h"
#include "tests/modules/joystick/joystick_fixture.h"

namespace modules::joystick::testing {
namespace {

using States = std::vector<JoystickState>;
using engine::Key;
using engine::Vec2;

// A screen whose view model publishes a "Locked" flag.
class LockingScreen final : public core::mvvm::AViewModel {
 public:
  // The name given to Add in Table() is the text the lock's `property` must match; renaming one
  // without the other breaks the binding.
  core::mvvm::ObservableData<bool> Locked{false};
  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("Locked", &LockingScreen::Locked);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

class JoystickLockerTest : public ::testing::Test {
 protected:
  JoystickLockerTest() {
    character = &w.Recorder("Character");
    w.joystick->Register(character->Listener());
    engine::GameObject& screenObject = w.world->CreateObject("Screen");
    screen = &screenObject.AddComponent<LockingScreen>();
    engine::GameObject& lockObject = w.world->CreateObject("Lock", &screenObject);
    // The lock is switched off while its property name is filled in, so that it is already
    // configured when it becomes active.
    lockObject.SetActive(false);
    lockObject.AddComponent<BindJoystickLocker>().property = "Locked";
    lockObject.SetActive(true);
    character->commands.clear();
  }

  JoystickWorld w;
  CommandRecorder* character = nullptr;
  LockingScreen* screen = nullptr;
};

TEST_F(JoystickLockerTest, LockStopsTheDragAndUnlockLeavesTheCharacterStillUntilTheNextPress) {
  // A drag is already running when the flag goes up, so the lock has to end it: the character gets
  // a Release although the finger never lifted.
  w.Down({500.0f, 600.0f});
  w.Move({500.0f, 700.0f});
  screen->Locked.SetValue(true);
  EXPECT_EQ(character->States(),
            (States{JoystickState::Press, JoystickState::Move, JoystickState::Release}));
  // The character's listener is still registered, with the lock's listener above it.
  EXPECT_EQ(w.joystick->Listeners().Count(), 2u);

  // The finger stays down and keeps moving: nothing reaches the character.
  w.Move({500.0f, 750.0f});
  w.Up({500.0f, 750.0f});
  w.Down({500.0f, 600.0f});
  w.Move({500.0f, 700.0f});
  EXPECT_EQ(character->commands.size(), 3u) << "the lock swallows every command";

  screen->Locked.SetValue(false);
  EXPECT_EQ(w.joystick->Listeners().Count(), 1u);
  EXPECT_FALSE(w.joystick->Pressed()) << "unlocking ends the drag too";
  const std::size_t seen = character->commands.size();
  // The finger pressed during the lock is still down here. Since unlocking ended that drag, its
  // further moves must not start the character walking.
  w.Move({500.0f, 800.0f});
  EXPECT_EQ(character->commands.size(), seen) << "still until the finger is pressed again";
  w.Down({100.0f, 100.0f});
  EXPECT_EQ(character->commands.back().state, JoystickState::Press);
}

TEST_F(JoystickLockerTest, ALockDestroyedWhileLockedNoLongerHoldsTheCharacter) {
  screen->Locked.SetValue(true);
  // The lock object is a child of the screen, so it goes down with it while the flag is still
  // true.
  w.world->DestroyImmediate(screen->Owner());
  character->commands.clear();
  w.Down({500.0f, 600.0f});
  EXPECT_EQ(character->States(), (States{JoystickState::Press}));
}

// Counts the actions it is asked to run.
class Shortcuts final : public engine::Component {
 public:
  void Pause() { calls.push_back("pause"); }
  void Menu() { calls.push_back("menu"); }
  std::vector<std::string> calls;
};

class ServiceInputKeyTest : public ::testing::Test {
 protected:
  ServiceInputKeyTest()
      : keys(w.world->CreateObject("Keys").AddComponent<ServiceInputKey>()),
        owner(w.world->CreateObject("Shortcuts").AddComponent<Shortcuts>()) {}

  // Queues all the keys before a single frame, so that they go down together, and lets them up in
  // a second frame, so that the next call is a new press.
  void Press(std::initializer_list<Key> pressed) {
    for (Key k : pressed) w.world->GetInput().QueueKey({k, true});
    w.Frames(1);
    for (Key k : pressed) w.world->GetInput().QueueKey({k, false});
    w.Frames(1);
  }
  // Makes a new action at each call. Release can still find the registered one because actions
  // with the same owner and method count as equal.
  ServiceInputKey::Action Pause() { return ServiceInputKey::Action(&owner, &Shortcuts::Pause); }
  ServiceInputKey::Action Menu() { return ServiceInputKey::Action(&owner, &Shortcuts::Menu); }

  // Declared first because members are initialised in declaration order, and both references below
  // come from objects made in this world.
  JoystickWorld w;
  ServiceInputKey& keys;
  Shortcuts& owner;
};

TEST_F(ServiceInputKeyTest, OnlyTheFirstKeyInKeyOrderRunsWhenTwoGoDownInOneFrame) {
  EXPECT_EQ(ServiceInputKey::Container().Resolve(false).Get(), &keys);
  // Escape is both registered and queued before Space, yet Space's action is the one that runs, so
  // neither order decides.
  keys.Register(Key::kEscape, Menu());
  keys.Register(Key::kSpace, Pause());
  Press({Key::kEscape, Key::kSpace});
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"pause"}));
  Press({Key::kEscape});
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"pause", "menu"}));
  Press({Key::kEnter});
  EXPECT_EQ(owner.calls.size(), 2u) << "a key without an entry does nothing";
}

TEST_F(ServiceInputKeyTest, ReleaseRemovesAKeyOnlyForItsOwnAction) {
  keys.Register(Key::kSpace, Menu());
  keys.Register(Key::kSpace, Pause());  // replaces
  // Space now belongs to Pause, so releasing it for Menu must leave the entry alone. Enter has no
  // entry, and releasing it does nothing.
  keys.Release(Key::kSpace, Menu());
  keys.Release(Key::kEnter, Pause());
  ASSERT_EQ(keys.Listeners().size(), 1u);
  Press({Key::kSpace});
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"pause"}));
  keys.Release(Key::kSpace, Pause());
  EXPECT_TRUE(keys.Listeners().empty());
}

class KeyboardJoystickTest : public ::testing::Test {
 protected:
  KeyboardJoystickTest() {
    character = &w.Recorder("Character");
    w.joystick->Register(character->Listener());
    w.world->CreateObject("Keyboard").AddComponent<KeyboardJoystick>();
    character->commands.clear();
  }
  // Changes one key and runs one frame. The key stays down through later frames until a call with
  // `down` false.
  void Hold(engine::Key key, bool down) {
    w.world->GetInput().QueueKey({key, down});
    w.Frames(1);
  }

  JoystickWorld w;
  CommandRecorder* character = nullptr;
};

TEST_F(KeyboardJoystickTest, HeldKeysWalkThroughTheListenerStackTurnedToTheCamera) {
  // With the camera turned by 90 degrees, W's raw (0, 1) becomes (1, 0), a walk along world x.
  w.YawCamera(90.0f);
  Hold(engine::Key::kW, true);
  ASSERT_EQ(character->States(), (States{JoystickState::Press, JoystickState::Move}));
  EXPECT_NEAR(character->commands.back().value.x, 1.0f, 1e-4f);
  EXPECT_NEAR(character->commands.back().value.y, 0.0f, 1e-4f);
  Hold(engine::Key::kLeft, true);  // up and left together: diagonal, full length
  EXPECT_NEAR(glm::length(character->commands.back().value), 1.0f, 1e-4f);
  Hold(engine::Key::kW, false);
  Hold(engine::Key::kLeft, false);
  EXPECT_EQ(character->commands.back().state, JoystickState::Release);
  const std::size_t seen = character->commands.size();
  w.Frames(3);
  EXPECT_EQ(character->commands.size(), seen) << "no keys, no commands";
}

TEST_F(KeyboardJoystickTest, AGestureEndedUnderTheKeysWaitsForTheKeysToBeLetGo) {
  Hold(engine::Key::kD, true);
  // D is still held after the forced end, and three frames of holding it give no command. A new
  // Press needs the key to go up and down again.
  w.joystick->ForcePointerUp();  // a window opens
  character->commands.clear();
  w.Frames(3);
  EXPECT_TRUE(character->commands.empty());
  Hold(engine::Key::kD, false);
  Hold(engine::Key::kD, true);
  EXPECT_EQ(character->States(), (States{JoystickState::Press, JoystickState::Move}));
}

}  // namespace
}  // namespace modules::joystick::testing
