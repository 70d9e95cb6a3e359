/*
 * Checks the bindings that show, hide, scale or enable parts of an object according to a view
 * model's value. Each test binds a component to one of the fixture's Flag, Count or Amount
 * observables, changes that value and reads the effect back from the object. Bindings go on the
 * shared item unless a test passes a host of its own. BindActiveScale works over time, so its
 * tests advance the world by chosen frame lengths and check scales in between.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "core/mvvm/view_models/bind_active.h"
#include "core/mvvm/view_models/bind_active_float.h"
#include "core/mvvm/view_models/bind_active_float_range.h"
#include "core/mvvm/view_models/bind_active_int.h"
#include "core/mvvm/view_models/bind_active_int_range.h"
#include "core/mvvm/view_models/bind_active_scale.h"
#include "core/mvvm/view_models/bind_camera_layer_mask.h"
#include "core/mvvm/view_models/bind_fill_scale.h"
#include "core/mvvm/view_models/bind_layout_element_exclude.h"
#include "core/mvvm/view_models/bind_layout_group_enabled.h"
#include "core/mvvm/view_models/bind_scroll_rect_enabled.h"
#include "core/pooling/prefab_pool.h"
#include "engine/objects/template.h"
#include "engine/presentation/particle_system.h"
#include "tests/core/mvvm/view_models/stock_binding_fixture.h"

namespace core::mvvm::view_models {
namespace {

using engine::Vec3;

// Gives these tests their suite name and ActiveScaleTest its base. The world, view model and
// objects come from StockBindingFixture.
class ActivityBindingsTest : public StockBindingFixture {
 protected:
};

TEST_F(ActivityBindingsTest, ActiveFollowsTheFlagAndItsInversion) {
  struct Case {
    bool invert;
    bool value;
    bool active;
  };
  for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                       Case{true, false, true}}) {
    auto& host = world.CreateObject("host", &root);
    // Starts from the opposite value, so that the set after binding is a real change; an equal
    // value would be dropped and only the first call tested.
    vm.Flag.SetValue(!c.value);
    Bind<BindActive>(
        "Flag", [&](auto& b) { b.invert = c.invert; }, &host);
    vm.Flag.SetValue(c.value);
    EXPECT_EQ(host.ActiveSelf(), c.active) << c.invert << " " << c.value;
    world.DestroyImmediate(host);
  }
}

TEST_F(ActivityBindingsTest, ActiveFloatComparesByMode) {
  struct Case {
    ComparsionMode mode;
    float value;
    bool active;
  };
  // The next float above 1, which shows that Exact allows no tolerance and that Max includes 1
  // itself but nothing beyond.
  const float justAbove = std::nextafter(1.0f, 2.0f);
  const std::vector<Case> cases = {
      {ComparsionMode::Exact, 1.0f, true},  {ComparsionMode::Exact, justAbove, false},
      {ComparsionMode::Exact, 0.0f, false}, {ComparsionMode::Min, 1.0f, true},
      {ComparsionMode::Min, 0.99f, false},  {ComparsionMode::Min, 7.0f, true},
      {ComparsionMode::Max, 1.0f, true},    {ComparsionMode::Max, justAbove, false},
      {ComparsionMode::Max, -5.0f, true},
  };
  for (const Case& c : cases) {
    // Set before binding, so the first call alone decides whether the host is shown.
    vm.Amount.SetValue(c.value);
    auto& host = world.CreateObject("host", &root);
    Bind<BindActiveFloat>(
        "Amount",
        [&](auto& b) {
          b.mode = c.mode;
          b.condition = 1.0f;
        },
        &host);
    EXPECT_EQ(host.ActiveSelf(), c.active) << static_cast<int>(c.mode) << " " << c.value;
    world.DestroyImmediate(host);
  }
}

TEST_F(ActivityBindingsTest, ActiveIntMaxThreeShowsUpToThree) {
  Bind<BindActiveInt>("Count", [](auto& b) {
    // Max shows the item while the count is at most 3, so 0 to 3 are visible and 4 hides it.
    b.mode = ComparsionMode::Max;
    b.condition = 3;
  });
  for (int value = 0; value <= 4; ++value) {
    vm.Count.SetValue(value);
    EXPECT_EQ(item.ActiveSelf(), value <= 3) << value;
  }
}

TEST_F(ActivityBindingsTest, ABadModeIsLoggedByTheObservableAndChangesNothing) {
  Bind<BindActiveInt>("Count", [](auto& b) {
    b.mode = ComparsionMode::Min;
    b.condition = 0;
  });
  ASSERT_TRUE(item.ActiveSelf());
  auto& broken = Bind<BindActiveInt>("Count", [](auto& b) { b.condition = 0; });
  // Changed only after binding, so that the creating call still runs with a valid mode and the
  // error arises in a later pass, where the observable logs it.
  broken.mode = static_cast<ComparsionMode>(3);
  // The good binding was registered first and hides the item because -1 is below its minimum 0.
  // The broken one then throws, is logged once and leaves the item hidden.
  vm.Count.SetValue(-1);  // the good binding hides, the broken one raises
  EXPECT_FALSE(item.ActiveSelf());
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError,
                                  "ObservableData listener raised an exception:\n"),
            1);
}

TEST_F(ActivityBindingsTest, ActiveIntLeavesAnObjectBeingDestroyedAlone) {
  auto& host = world.CreateObject("host", &root);
  Bind<BindActiveInt>(
      "Count", [](auto& b) { b.condition = 0; }, &host);
  ASSERT_TRUE(host.ActiveSelf());
  world.Destroy(host);  // at the end of the frame
  // The host is marked for destruction but still exists, and its binding is still subscribed. It
  // has to ignore the change and leave the active state as it was.
  vm.Count.SetValue(5);
  EXPECT_TRUE(host.ActiveSelf());
  world.Frame(0.016f);
  vm.Count.SetValue(0);  // unsubscribed with its object
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(ActivityBindingsTest, RangesShowTheObjectInsideAndOutsideWhenInverted) {
  struct Case {
    bool invert;
    int value;
    bool active;
  };
  // The limits 2 and 5 both count as inside: 2 and 5 show the object, 1 and 6 hide it. With invert
  // set, 2 hides it and 6 shows it.
  const std::vector<Case> cases = {{false, 1, false}, {false, 2, true}, {false, 5, true},
                                   {false, 6, false}, {true, 2, false}, {true, 6, true}};
  auto& ints = world.CreateObject("ints", &root);
  auto& floats = world.CreateObject("floats", &root);
  auto& intBinding = Bind<BindActiveIntRange>(
      "Count",
      [](auto& b) {
        b.condition = {2, 5, false};
      },
      &ints);
  auto& floatBinding = Bind<BindActiveFloatRange>(
      "Amount",
      [](auto& b) {
        b.condition = {2.0f, 5.0f, false};
      },
      &floats);
  for (const Case& c : cases) {
    // Writing to the condition does not itself evaluate the binding; the value changes below do
    // that.
    intBinding.condition.invert = c.invert;
    floatBinding.condition.invert = c.invert;
    vm.Count.SetValue(c.value);
    // Makes the binding evaluate even if the set before it was dropped as equal, so the new invert
    // flag is taken into account.
    vm.Count.Touch();
    vm.Amount.SetValue(static_cast<float>(c.value));
    vm.Amount.Touch();
    EXPECT_EQ(ints.ActiveSelf(), c.active) << c.invert << " " << c.value;
    EXPECT_EQ(floats.ActiveSelf(), c.active) << c.invert << " " << c.value;
  }
}

TEST_F(ActivityBindingsTest, FillScaleStretchesOneAxisToTheClampedValueAndHidesWhenEmpty) {
  struct Case {
    float value;
    float stretched;
    bool active;
  };
  // The value is clamped to 0..1 and multiplied by the length 2: 0.25 gives 0.5, and 3.0 is
  // clamped to 1 and gives 2.0. The last case follows a hidden one, so it also shows that the
  // binding still works on an inactive host and shows it again.
  const Case cases[] = {
      {0.25f, 0.5f, true}, {1.0f, 2.0f, true},   {3.0f, 2.0f, true},
      {0.0f, 0.0f, false}, {-1.0f, 0.0f, false}, {0.5f, 1.0f, true},
  };
  auto& host = world.CreateObject("host", &root);
  host.Tf().SetLocalScale(Vec3(3.0f, 0.5f, 7.0f));
  Bind<BindFillScale>(
      "Amount",
      [](auto& b) {
        // Axis 2 is z. The three start scales differ, so a write to the wrong axis would be
        // noticed.
        b.axis = 2;
        b.length = 2.0f;
      },
      &host);
  for (const Case& c : cases) {
    vm.Amount.SetValue(c.value);
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(host.Tf().LocalScale().z, c.stretched);
    EXPECT_EQ(host.ActiveSelf(), c.active);
    EXPECT_EQ(host.Tf().LocalScale().x, 3.0f) << "the other axes keep their scale";
    EXPECT_EQ(host.Tf().LocalScale().y, 0.5f);
  }
}

class ActiveScaleTest : public ActivityBindingsTest {
 protected:
  ActiveScaleTest()
      : puff("Puff", [](engine::World& w) {
          auto fx = std::make_unique<engine::GameObject>(w, "Puff");
          // Five seconds is longer than the frames of any test here add up to, so an effect once
          // started stays in the count of playing ones.
          fx->AddComponent<engine::ParticleSystem>().Main().duration = 5.0f;
          return fx;
        }) {}

  // The effects playing anywhere in the world.
  std::vector<engine::ParticleSystem*> Playing() const {
    std::vector<engine::ParticleSystem*> all;
    for (engine::GameObject* r : world.Roots()) r->GetComponentsInChildren(all);
    // Drops particle systems that exist but are not playing, so the count covers running effects
    // only.
    std::erase_if(all, [](engine::ParticleSystem* p) { return !p->IsPlaying(); });
    return all;
  }
  int Played() const { return static_cast<int>(Playing().size()); }

  engine::FunctionTemplate puff;
};

TEST_F(ActiveScaleTest, HiddenAtCreationShrinksFromItsSceneScaleThenDeactivates) {
  item.Tf().SetLocalScale(Vec3(2.0f));
  item.Tf().SetLocalPosition(Vec3(3.0f, 0.0f, 0.0f));
  // The flag is false on binding, so hiding starts at once from the scene scale 2. It takes 0.3
  // seconds: after 0.15 the scale is 1, and at the end it is 0. The item is deactivated only then,
  // as the shrinking would not be visible otherwise.
  Bind<BindActiveScale>("Flag",
                        [&](auto& b) { b.fxHide = engine::Handle<engine::Template>(&puff); });
  ASSERT_EQ(Played(), 1);
  // The effect appears at the item's position, not at the origin.
  EXPECT_EQ(Playing()[0]->Owner().Tf().Position(), Vec3(3.0f, 0.0f, 0.0f));
  EXPECT_TRUE(item.ActiveSelf());
  world.Frame(0.15f);
  EXPECT_NEAR(item.Tf().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(item.ActiveSelf());
  world.Frame(0.15f);
  EXPECT_EQ(item.Tf().LocalScale(), Vec3(0.0f));
  EXPECT_FALSE(item.ActiveSelf());
}

TEST_F(ActiveScaleTest, ShowingGrowsFromWhereTheHidingWasCutShort) {
  // Set before binding, so creation itself starts the show and plays its effect.
  vm.Flag.SetValue(true);
  auto& binding = Bind<BindActiveScale>(
      "Flag", [&](auto& b) { b.fxShow = engine::Handle<engine::Template>(&puff); });
  EXPECT_EQ(Played(), 1);
  world.Frame(0.3f);
  ASSERT_EQ(item.Tf().LocalScale(), Vec3(1.0f));
  vm.Flag.SetValue(false);  // no hide effect configured
  // Still 1: the effect from showing is running, and hiding has none to add.
  EXPECT_EQ(Played(), 1);
  world.Frame(0.075f);  // a quarter of the way down
  // 0.075 of 0.3 seconds is a quarter, taking the scale from 1 to 0.75.
  ASSERT_NEAR(item.Tf().LocalScale().x, 0.75f, 1e-4f);
  vm.Flag.SetValue(true);
  world.Frame(0.15f);  // halfway from 0.75 back up
  // Growing starts from 0.75 and again takes the full 0.3 seconds, so halfway it has covered half
  // of the missing 0.25: 0.75 + 0.125 = 0.875.
  EXPECT_NEAR(item.Tf().LocalScale().x, 0.875f, 1e-4f);
  world.Frame(0.2f);
  EXPECT_EQ(item.Tf().LocalScale(), Vec3(1.0f));
  EXPECT_TRUE(item.ActiveSelf());
  EXPECT_FALSE(binding.Tweens().Queue()->IsRunning());
}

TEST_F(ActiveScaleTest, InvertShowsOnFalse) {
  // Starts at zero so that reaching 1 must come from the show animation, which the inverted false
  // flag starts. The frame of 0.35 is longer than its 0.3 seconds.
  item.Tf().SetLocalScale(Vec3(0.0f));
  Bind<BindActiveScale>("Flag", [](auto& b) { b.invert = true; });
  world.Frame(0.35f);
  EXPECT_EQ(item.Tf().LocalScale(), Vec3(1.0f));
  EXPECT_TRUE(item.ActiveSelf());
}

TEST_F(ActivityBindingsTest, CameraMaskLayoutAndScrollFollowTheFlag) {
  Bind<BindCameraLayerMask>("Flag", [](auto& b) {
    b.onTrue = 0b1011u;
    b.onFalse = 0b0100u;
  });
  Bind<BindLayoutElementExclude>("Flag");
  // Needs its own object, because on the shared item it would write to the same LayoutElement as
  // the binding that is not inverted.
  auto& inverted = world.CreateObject("inverted", &root);
  Bind<BindLayoutElementExclude>(
      "Flag", [](auto& b) { b.invert = true; }, &inverted);
  Bind<BindLayoutGroupEnabled>("Flag");
  Bind<BindScrollRectEnabled>("Flag");
  // Goes to true and back to false, so each binding is checked in both directions.
  for (const bool value : {true, false}) {
    vm.Flag.SetValue(value);
    EXPECT_EQ(item.GetComponent<engine::Camera>()->CullingMask(), value ? 0b1011u : 0b0100u);
    EXPECT_EQ(item.GetComponent<engine::LayoutElement>()->IgnoreLayout(), value);
    EXPECT_EQ(inverted.GetComponent<engine::LayoutElement>()->IgnoreLayout(), !value);
    EXPECT_EQ(item.GetComponent<engine::LayoutGroup>()->Enabled(), value);
    EXPECT_EQ(item.GetComponent<engine::ScrollRect>()->Enabled(), value);
  }
}

}  // namespace
}  // namespace core::mvvm::view_models
