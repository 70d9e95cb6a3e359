/*
 * Tests two bindings that focus a camera state from a view model: one follows a bool property, the
 * other answers a command for a set duration. The view model sits on a building and the binding on
 * a child object, so the two are tied by the object tree and the property's name. The tests change
 * the property or emit the command, then compare the camera service's active state, at once or
 * after counted frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "modules/camera/bind_focus_camera_state.h"
#include "modules/camera/bind_focus_camera_state_one_shot.h"
#include "tests/modules/camera/camera_fixture.h"

namespace modules::camera::testing {
namespace {

// A building that shows itself off.
class ModelShowcaseSpot : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> Show{false};
  core::mvvm::ObservableCommand<> Built;

  static const core::mvvm::PropertyTable& Table() {
    // Built once, on the first call, and chained to the base class's table. The strings are the
    // names the tests pass to Bind, so both must change together.
    static const core::mvvm::PropertyTable table = core::mvvm::PropertyTable(&AViewModel::Table())
                                                       .Add("Show", &ModelShowcaseSpot::Show)
                                                       .Add("Built", &ModelShowcaseSpot::Built);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

class CameraBindingTest : public CameraFixture {
 protected:
  CameraBindingTest()
      : building(world.CreateObject("building")),
        vm(building.AddComponent<ModelShowcaseSpot>()),
        spot(world.CreateObject("spot", &building)) {}

  // Property and duration are set before attaching, so the binding has them from the start. The
  // duration applies only to types with such a field, which is checked at compile time; for others
  // the argument has no effect.
  template <class B>
  B& Bind(const std::string& property, float duration = 1.0f) {
    auto binding = std::make_unique<B>();
    binding->property = property;
    if constexpr (requires { binding->duration; }) binding->duration = duration;
    B& ref = *binding;
    spot.AttachComponent(std::move(binding));
    return ref;
  }

  // Members are initialised in declaration order, so `building` must stay ahead of `vm` and
  // `spot`, which are made from it.
  engine::GameObject& building;
  ModelShowcaseSpot& vm;
  engine::GameObject& spot;
};

TEST_F(CameraBindingTest, BoolFocusesWhileTrueAndAddsTheStateWhenMissing) {
  CameraState& player = AddState("player");
  player.Focus();
  auto& binding = Bind<BindFocusCameraState>("Show");
  // The test added no state to `spot`, so this one comes from the binding. Adding it must not
  // focus it: the player stays active until Show turns true.
  CameraState* state = spot.GetComponent<CameraState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(binding.State(), state);
  EXPECT_EQ(service->Active(), &player);

  vm.Show.SetValue(true);
  EXPECT_EQ(service->Active(), state);
  vm.Show.SetValue(false);
  EXPECT_EQ(service->Active(), &player);
}

TEST_F(CameraBindingTest, OneShotShowsTheStateForItsDurationOfGameTime) {
  CameraState& state = spot.AddComponent<CameraState>();
  Bind<BindFocusCameraStateOneShot>("Built", 0.5f);
  vm.Built.Emit();
  EXPECT_EQ(service->Active(), &state);
  world.SetTimeScale(2.0f);
  Frames(10);  // 0.33 s of game time
  EXPECT_EQ(service->Active(), &state);
  // 20 frames at scale 2 are 0.67 s of game time, past the 0.5 s duration; unscaled they would be
  // only 0.33 s and the state would still be active.
  Frames(10);
  EXPECT_EQ(service->Active(), nullptr);
}

TEST_F(CameraBindingTest, OneShotDestroyedMidShowHandsTheCameraBack) {
  CameraState& player = AddState("player");
  player.Focus();
  spot.AddComponent<CameraState>();
  auto& binding = Bind<BindFocusCameraStateOneShot>("Built", 5.0f);
  vm.Built.Emit();
  vm.Built.Emit();
  world.DestroyImmediate(binding);
  // Neither of the two emits may leave an entry behind: only the player's is left, although the
  // spot's CameraState component still exists.
  EXPECT_EQ(service->States().size(), 1u);
  EXPECT_EQ(service->Active(), &player);
}

TEST_F(CameraBindingTest, OneShotWithoutAStateDoesNothing) {
  Bind<BindFocusCameraStateOneShot>("Built");
  vm.Built.Emit();
  // 90 frames are 1.5 s, longer than Bind's default duration of 1 s, so the end of a show would
  // fall within them too.
  Frames(90);
  EXPECT_TRUE(service->States().empty());
  EXPECT_EQ(spot.GetComponent<CameraState>(), nullptr);
}

}  // namespace
}  // namespace modules::camera::testing
