/*
 * Drives tween bindings through a view model on a parent object and reads back the child's
 * transform after frames of known length. `Bind` sets a binding up and attaches it to `item`,
 * below the view model on `root`; a test then emits a command or sets a value, steps the world and
 * compares scale, position or angles with values worked out from the curves. Much of it pins down
 * what a second command does to a tween still running: start it over, finish it at once, or run
 * beside it. The looping component has no property and is driven by enabling and disabling it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/ez_tween/commons/ez_loop.h"
#include "core/ez_tween/tweening/bind_toggle_rotator.h"
#include "core/ez_tween/tweening/bind_tween_bounce.h"
#include "core/ez_tween/tweening/bind_tween_bounce_int.h"
#include "core/ez_tween/tweening/bind_tween_bounce_scale_rotate.h"
#include "core/ez_tween/tweening/bind_tween_drop.h"
#include "core/ez_tween/tweening/bind_tween_scale.h"
#include "core/ez_tween/tweening/bind_tween_toggle_angle.h"
#include "core/ez_tween/tweening/bind_tween_toggle_scale.h"
#include "core/ez_tween/tweening/bind_tween_translate.h"
#include "core/ez_tween/tweening/bind_tween_trs.h"
#include "core/mvvm/a_view_model.h"
#include "core/pooling/prefab_pool.h"
#include "engine/objects/template.h"
#include "engine/presentation/particle_system.h"
#include "tests/core/ez_tween/ez_fixture.h"

namespace core::ez_tween {
namespace {

using namespace tweening;
using engine::Vec3;

class ModelCrate : public mvvm::AViewModel {
 public:
  mvvm::ObservableCommand<> Hit;
  mvvm::ObservableCommand<int> Count;
  mvvm::ObservableCommand<bool> Open;
  // Holds a value, so a binding acts on it as soon as it is attached, while the commands above do
  // nothing until they are emitted.
  mvvm::ObservableData<bool> Shown{false};

  // Built once and shared by all instances, which works because it stores member pointers and not
  // addresses inside one crate. The strings are the names a test passes to `Bind`.
  static const mvvm::PropertyTable& Table() {
    static const mvvm::PropertyTable table = mvvm::PropertyTable(&AViewModel::Table())
                                                 .Add("Hit", &ModelCrate::Hit)
                                                 .Add("Count", &ModelCrate::Count)
                                                 .Add("Open", &ModelCrate::Open)
                                                 .Add("Shown", &ModelCrate::Shown);
    return table;
  }
  const mvvm::PropertyTable& Properties() const override { return Table(); }
};

// Runs a callback from its update, inside a frame, as game code emits commands.
class Emitter : public engine::Component {
 public:
  std::function<void()> once;

 protected:
  void OnUpdate() override {
    // The callback is moved out of `once` before it is called, so it runs a single time, and it
    // may set a new `once` without destroying the function being executed.
    if (once) std::exchange(once, nullptr)();
  }
};

// Compares axis by axis, so a failure names the axis that is off.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenBindingsTest : public EZFixture {
 protected:
  TweenBindingsTest()
      : root(world.CreateObject("crate")),
        vm(root.AddComponent<ModelCrate>()),
        item(world.CreateObject("item", &root)) {}

  // `configure` runs before the component is attached, because attaching to the live `item` can
  // start a tween at once and later changes would miss it. The reference stays good after the
  // move, since only the pointer changes hands and `item` then owns the binding.
  template <class B>
  B& Bind(std::string property, const std::function<void(B&)>& configure = {}) {
    auto binding = std::make_unique<B>();
    binding->property = std::move(property);
    if (configure) configure(*binding);
    B& ref = *binding;
    item.AttachComponent(std::move(binding));
    return ref;
  }
  engine::Transform& Tf() { return item.Tf(); }
  // Counts warnings whose text starts with "EZ"; tests expect zero where a tween must end or
  // vanish without complaint.
  int Interrupted() const { return log.CountStartingWith(engine::LogLevel::kWarning, "EZ"); }

  // Members are initialised in this order, and both `vm` and `item` are made from `root`, so it
  // has to stay first.
  engine::GameObject& root;
  ModelCrate& vm;
  engine::GameObject& item;
};

// The expected squash at progress `t` from 0 to 1. The bump `b` is zero at both ends and 0.25 in
// the middle, so at 0.5 the scale is about (1.083, 0.875, 1.083): wider on x and z, flatter on y.
Vec3 SquashAt(float t) {
  const float b = t * (1.0f - t);
  return Vec3(1.0f + b / 3.0f, 1.0f - b / 2.0f, 1.0f + b / 3.0f);
}

TEST_F(TweenBindingsTest, BounceSquashesAndANewCommandStartsItOver) {
  auto& binding = Bind<BindTweenBounce>("Hit");
  vm.Hit.Emit();
  // 0.15 s is half of the 0.3 s bounce.
  world.Frame(0.15f);
  ExpectVec(Tf().LocalScale(), SquashAt(0.5f));
  world.Frame(0.075f);
  vm.Hit.Emit();  // cut short at three quarters, starts again
  // A quarter into the new bounce. Had the second command been ignored, 0.3 s would have passed in
  // total and the scale would already be back at 1.
  world.Frame(0.075f);
  ExpectVec(Tf().LocalScale(), SquashAt(0.25f));
  Run(0.5f, 0.125f);
  ExpectVec(Tf().LocalScale(), Vec3(1.0f));
  EXPECT_FALSE(binding.Tweens().Queue()->IsRunning());
}

TEST_F(TweenBindingsTest, BounceIntSquashesOnlyForItsCondition) {
  struct Case {
    int payload;
    bool squashes;
  };
  auto& binding = Bind<BindTweenBounceInt>("Count", [](auto& b) { b._condition = 3; });
  // -3 is there to show that the sign counts, and 3 comes last so that the earlier cases start
  // from an untouched scale.
  for (const Case& c : {Case{2, false}, Case{-3, false}, Case{3, true}}) {
    vm.Count.Emit(c.payload);
    world.Frame(0.15f);
    const bool squashed = Tf().LocalScale() != Vec3(1.0f);
    EXPECT_EQ(squashed, c.squashes) << c.payload;
    // Lets a started squash end, so the next payload is judged from unit scale.
    Run(0.5f, 0.25f);
    ExpectVec(Tf().LocalScale(), Vec3(1.0f));
  }
  EXPECT_TRUE(binding.IsValid());
}

TEST_F(TweenBindingsTest, ToggleScaleRunsForTheFirstValueAndOvershootsOnTheWay) {
  // Set before binding, because the first tween starts as the binding is attached and takes the
  // current scale as its start.
  Tf().SetLocalScale(Vec3(1.0f));
  Bind<BindTweenToggleScale>("Shown", [](auto& b) {
    b.onTrue = Vec3(2.0f);
    b.onFalse = Vec3(0.0f);
  });
  world.Frame(0.15f);  // false at creation: 1 toward 0, past it at mid-way
  ExpectVec(Tf().LocalScale(), Vec3(1.0f - EZCurve::BackOut(0.5f)));
  EXPECT_LT(Tf().LocalScale().x, 0.0f);
  Run(0.5f, 0.25f);
  ExpectVec(Tf().LocalScale(), Vec3(0.0f));

  vm.Shown.SetValue(true);
  world.Frame(0.174f);  // 58 % of the way: the overshoot peak
  // 0.174 of 0.3 s is 0.58, where the ease reaches about 1.1; over the distance from 0 to 2 that
  // gives 2.2.
  ExpectVec(Tf().LocalScale(), Vec3(2.0f * 1.1f), 1e-3f);
  Run(0.5f, 0.25f);
  ExpectVec(Tf().LocalScale(), Vec3(2.0f));
}

// `Open` is a command, so nothing turns before the first emit. `onFalse` is left alone and the
// last check shows that it means no rotation.
TEST_F(TweenBindingsTest, ToggleAngleTwiceWithinItsDurationJumpsThenStartsFromThere) {
  Bind<BindTweenToggleAngle>("Open", [](auto& b) { b.onTrue = Vec3(0.0f, 90.0f, 0.0f); });
  vm.Open.Emit(true);
  world.Frame(0.1f);
  EXPECT_GT(Tf().LocalEulerAngles().y, 0.0f);
  EXPECT_LT(Tf().LocalEulerAngles().y, 90.0f);
  // Only 0.1 s of 0.3 s has passed, so this command first puts the item at the full 90 degrees and
  // then turns back from there, not from the angle reached so far.
  vm.Open.Emit(false);
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 90.0f, 0.0f), 1e-3f);
  world.Frame(0.15f);
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 90.0f - 90.0f * EZCurve::BackOut(0.5f), 0.0f),
            1e-2f);
  Run(0.5f, 0.25f);
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f), 1e-3f);
}

// The scale is the curve's value at the current progress. The y curve is left as it is and keeps y
// at 1.
TEST_F(TweenBindingsTest, ScaleFollowsItsCurvesAndRestartsOnEachCommand) {
  Bind<BindTweenScale>("Hit", [](auto& b) {
    b.xCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    b.zCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  });
  vm.Hit.Emit();
  world.Frame(0.15f);
  // Half-way, x is half of 2 and z has dropped from 1 to 0.5.
  ExpectVec(Tf().LocalScale(), Vec3(1.0f, 1.0f, 0.5f));
  vm.Hit.Emit();  // cleared: nothing jumps to the end
  ExpectVec(Tf().LocalScale(), Vec3(1.0f, 1.0f, 0.5f));
  world.Frame(0.075f);
  // A quarter into the restarted tween: x is 2 * 0.25 = 0.5 and z is 1 - 0.25 = 0.75.
  ExpectVec(Tf().LocalScale(), Vec3(0.5f, 1.0f, 0.75f));
  Run(0.5f, 0.25f);
  ExpectVec(Tf().LocalScale(), Vec3(2.0f, 1.0f, 0.0f));
}

TEST_F(TweenBindingsTest, TranslateFinishesTheMoveStillRunningBeforeTheNextOne) {
  Bind<BindTweenTranslate>("Hit", [](auto& b) {
    b.duration = 1.0f;
    b.xCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f);
  });
  vm.Hit.Emit();
  world.Frame(0.5f);
  ExpectVec(Tf().LocalPosition(), Vec3(2.0f, 0.0f, 0.0f));
  vm.Hit.Emit();
  // The running move is taken to its end, 4, within the emit itself; no frame is needed.
  ExpectVec(Tf().LocalPosition(), Vec3(4.0f, 0.0f, 0.0f));
  world.Frame(0.25f);
  // The curve starts again from its own zero, so a quarter gives 1 and not 4 + 1.
  ExpectVec(Tf().LocalPosition(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(TweenBindingsTest, TrsSetsAllThreeAndDisablingFinishesAtOnce) {
  auto& binding = Bind<BindTweenTRS>("Hit", [](auto& b) {
    b.duration = 1.0f;
    b.yPos = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    b.yRot = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f);
    b.xScale = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  });
  vm.Hit.Emit();
  world.Frame(0.5f);
  ExpectVec(Tf().LocalPosition(), Vec3(0.0f, 1.0f, 0.0f));
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 45.0f, 0.0f), 1e-3f);
  ExpectVec(Tf().LocalScale(), Vec3(2.0f, 1.0f, 1.0f));
  // Disabling half-way completes the tween instead of leaving the item between poses: y goes from
  // 1 to 2, the angle from 45 to 90 and x scale from 2 to 3.
  binding.SetEnabled(false);
  ExpectVec(Tf().LocalPosition(), Vec3(0.0f, 2.0f, 0.0f));
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 90.0f, 0.0f), 1e-3f);
  ExpectVec(Tf().LocalScale(), Vec3(3.0f, 1.0f, 1.0f));
  EXPECT_FALSE(binding.Tweens().Queue()->IsRunning());
}

TEST_F(TweenBindingsTest, DropRisesFromNothingFallsBackPlaysTheEffectAndSquashes) {
  // The effect lasts 5 s, longer than the one second this test simulates.
  engine::FunctionTemplate puff("Puff", [](engine::World& w) {
    auto fx = std::make_unique<engine::GameObject>(w, "Puff");
    fx->AddComponent<engine::ParticleSystem>().Main().duration = 5.0f;
    return fx;
  });
  auto& pool = pooling::PrefabPool<engine::ParticleSystem>::Instance(puff);
  Tf().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
  Bind<BindTweenDrop>("Hit", [&](auto& b) { b.fx = engine::Handle<engine::Template>(&puff); });
  auto& emitter = world.CreateObject("emitter").AddComponent<Emitter>();
  Vec3 placed{0.0f};
  // Emitted from an update, so the frame goes on to tick the tween that was just started. `placed`
  // catches the position before that tick: the item is put 2 above its place at once.
  emitter.once = [&] {
    vm.Hit.Emit();
    placed = Tf().LocalPosition();
  };
  world.Frame(0.05f);
  ExpectVec(placed, Vec3(1.0f, 2.0f, 0.0f));
  // The first tick, at the end of that same frame, is the step's start.
  ExpectVec(Tf().LocalPosition(), Vec3(1.0f, 0.0f, 0.0f));
  ExpectVec(Tf().LocalScale(), Vec3(0.0f));
  // The pool has no holder until the landing takes the first effect from it.
  EXPECT_EQ(pool.Holder(), nullptr);

  world.Frame(0.15f);  // half-way up
  // The ease gives 1 - 0.5^5 = 0.96875, so y is 1.9375 of the 2 units; the quadratic ease on the
  // angle gives 0.75 * 45 = 33.75 degrees.
  ExpectVec(Tf().LocalPosition(), Vec3(1.0f, 2.0f * EZCurve::QuintOut(0.5f), 0.0f), 1e-3f);
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 0.0f, 45.0f * EZCurve::QuadOut(0.5f)), 1e-2f);
  ExpectVec(Tf().LocalScale(), Vec3(EZCurve::BackOut(0.5f)), 1e-3f);

  world.Frame(0.3f);  // at 0.45 s: up, down, effect, and the squash begins
  ExpectVec(Tf().LocalPosition(), Vec3(1.0f, 0.0f, 0.0f), 1e-3f);
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f), 1e-2f);
  ASSERT_NE(pool.Holder(), nullptr);
  ASSERT_EQ(pool.Holder()->ChildCount(), 1u);
  // The effect appears where the item lands, with its x of 1 kept, not at the origin.
  ExpectVec(pool.Holder()->Child(0).Tf().Position(), Vec3(1.0f, 0.0f, 0.0f));
  Run(0.5f, 0.25f);
  ExpectVec(Tf().LocalScale(), Vec3(1.0f));
  EXPECT_EQ(Interrupted(), 0);
}

TEST_F(TweenBindingsTest, BounceScaleRotateTurnsOnceAndEveryCommandRunsItsOwnAnimation) {
  auto& binding = Bind<BindTweenBounceScaleRotate>("Hit");
  vm.Hit.Emit();
  world.Frame(0.25f);
  // 360 * QuintOut(0.5) = 348.75 degrees, read back as -11.25.
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, -11.25f, 0.0f), 1e-2f);
  ExpectVec(Tf().LocalScale(), Vec3(1.25f));
  vm.Hit.Emit();
  // The second command neither stops nor finishes the first animation; both are alive until their
  // own ends.
  EXPECT_EQ(binding.Tweens().RunningCount(), 2u);
  Run(2.0f, 0.25f);
  EXPECT_EQ(binding.Tweens().RunningCount(), 0u);
  ExpectVec(Tf().LocalScale(), Vec3(1.0f));
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, -11.25f, 0.0f), 1e-2f);  // two turns from there
  EXPECT_EQ(Interrupted(), 0);
}

TEST_F(TweenBindingsTest, ToggleRotatorTurnsByItsStepEachFrameWhileTrue) {
  // The step is added once per frame: the three frames below last 0.5, 0.01 and 2 s and still give
  // 3 * 10 = 30 degrees.
  Bind<BindToggleRotator>("Shown", [](auto& b) { b.eulerStep = Vec3(0.0f, 10.0f, 0.0f); });
  world.Frame(0.5f);
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f));
  vm.Shown.SetValue(true);
  world.Frame(0.5f);
  world.Frame(0.01f);
  world.Frame(2.0f);  // per frame, not per second
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 30.0f, 0.0f), 1e-3f);
  vm.Shown.SetValue(false);
  world.Frame(0.5f);
  // Switching to false stops the turning but keeps the angle.
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 30.0f, 0.0f), 1e-3f);
}

TEST_F(TweenBindingsTest, ABindingDestroyedMidTweenStopsItQuietly) {
  auto& binding = Bind<BindTweenBounce>("Hit");
  vm.Hit.Emit();
  world.Frame(0.1f);
  // Taken while the binding still exists, and held weakly so that the test itself does not keep
  // the queue alive. Its expiry then shows that nothing else holds on to it either.
  const std::weak_ptr<EZQueue> queue = binding.Tweens().Queue();
  world.Destroy(item);
  Run(1.0f, 0.25f);
  EXPECT_EQ(Interrupted(), 0);
  EXPECT_TRUE(queue.expired());
}

TEST_F(TweenBindingsTest, LoopScalesAndSpinsByItsCurvesWhileEnabled) {
  auto& loop = item.AddComponent<commons::EZLoop>();
  loop.duration = 2.0f;
  loop.scaleY = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
  loop.rotY = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // Enabled before its duration was set: start over so that it takes effect.
  loop.SetEnabled(false);
  loop.SetEnabled(true);
  world.Frame(0.5f);
  // 0.5 s of a 2 s pass is a quarter: y scale is 1.25, and the rotation curve counts in whole
  // turns, so 0.25 reads as 90 degrees.
  ExpectVec(Tf().LocalScale(), Vec3(1.0f, 1.25f, 1.0f));
  ExpectVec(Tf().LocalEulerAngles(), Vec3(0.0f, 90.0f, 0.0f), 1e-2f);
  Run(2.0f, 0.5f);  // one whole pass later, the same place
  ExpectVec(Tf().LocalScale(), Vec3(1.0f, 1.25f, 1.0f));
  ASSERT_TRUE(loop.Sequence());
  EXPECT_TRUE(loop.Sequence()->IsLooped());

  // The sequence object remains after disabling but stands still, and the item keeps its pose,
  // unlike the TRS binding, which jumps to its end.
  loop.SetEnabled(false);
  EXPECT_FALSE(loop.Sequence()->IsRunning());
  world.Frame(0.5f);
  ExpectVec(Tf().LocalScale(), Vec3(1.0f, 1.25f, 1.0f));
}

}  // namespace
}  // namespace core::ez_tween
