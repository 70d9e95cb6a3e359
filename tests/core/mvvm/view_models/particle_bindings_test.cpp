/*
 * Exercises the bindings that drive particle systems from a view model, in two families: those
 * that start, stop or tint a ParticleSystem on the binding's own object, and the one-shots that
 * play an effect taken from a prefab pool. The tests attach a binding below the view model's
 * object, change a property or emit a command on vm, and read the result back at once, either from
 * the system or from the number of effects under the pool's holder. Only the comparison test runs
 * a frame, because it needs the system's clock to move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/ez_tween/gradient.h"
#include "core/mvvm/view_models/particles/bind_particle_active.h"
#include "core/mvvm/view_models/particles/bind_particle_active_compare.h"
#include "core/mvvm/view_models/particles/bind_particle_bool_one_shot.h"
#include "core/mvvm/view_models/particles/bind_particle_color.h"
#include "core/mvvm/view_models/particles/bind_particle_int_one_shot.h"
#include "core/mvvm/view_models/particles/bind_particle_one_shot.h"
#include "engine/objects/template.h"
#include "engine/presentation/particle_system.h"
#include "tests/core/mvvm/view_models/render_binding_fixture.h"

namespace core::mvvm::view_models {
namespace {

using namespace particles;
using engine::ParticleSystem;
using engine::Vec3;

class ParticleBindingsTest : public RenderBindingFixture {
 protected:
  // The lambda builds a fresh object with a two second system. The template is a member because
  // the same object has to identify the pool both in Played() and in the fx handles given to the
  // bindings.
  ParticleBindingsTest()
      : sparks("Sparks", [](engine::World& w) {
          auto fx = std::make_unique<engine::GameObject>(w, "Sparks");
          fx->AddComponent<ParticleSystem>().Main().duration = 2.0f;
          return fx;
        }) {}

  // Effects taken from the pool so far (none goes back: no frame runs between plays).
  std::size_t Played() {
    // A null holder counts as zero plays, so a test can ask before anything has been taken from
    // the pool.
    engine::GameObject* holder = pooling::PrefabPool<ParticleSystem>::Instance(sparks).Holder();
    return holder != nullptr ? holder->ChildCount() : 0;
  }
  // Dereferences without a check, so it can be used only once a binding or the test itself has put
  // a ParticleSystem on the view.
  ParticleSystem& System() { return *view.GetComponent<ParticleSystem>(); }

  engine::FunctionTemplate sparks;
};

TEST_F(ParticleBindingsTest, ActivePlaysWhileTheFlagDiffersFromInvert) {
  struct Case {
    bool invert, value, playing;
  };
  for (const Case& c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                        Case{true, false, true}}) {
    // A new object for each case starts without a ParticleSystem, and destroying it at the end
    // keeps its binding from reacting to the next case.
    engine::GameObject& object = world.CreateObject("Fx", &root);
    auto binding = std::make_unique<BindParticleActive>();
    binding->property = "Flag";
    binding->invert = c.invert;
    // Starting from the opposite value makes the later SetValue a real change. With invert true
    // and value false, the flag is true at attach, which means stopped, and the change to false
    // has to start the system.
    vm.Flag.SetValue(!c.value);
    object.AttachComponent(std::move(binding));
    vm.Flag.SetValue(c.value);
    auto* system = object.GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr) << "added when missing";
    EXPECT_EQ(system->IsPlaying(), c.playing) << "invert " << c.invert << " value " << c.value;
    world.DestroyImmediate(object);
  }
}

TEST_F(ParticleBindingsTest, ComparisonPlaysOnceAndDoesNotRestartAPlayingSystem) {
  // Looping keeps the system from running out by itself, so only the binding can stop it.
  view.AddComponent<ParticleSystem>().Main().loop = true;
  vm.Level.SetValue(3);
  Bind<BindParticleActiveInt>("Level", [](auto& b) {
    b.mode = ComparsionMode::Min;
    b.condition = 5;
  });
  EXPECT_FALSE(System().IsPlaying()) << "3 is under 5: stopped at creation";
  vm.Level.SetValue(6);
  EXPECT_TRUE(System().IsPlaying());
  // Moves the clock off zero; without this a restart, which sets the time back to zero, would look
  // the same as no restart.
  world.Frame(0.5f);
  const float into = System().Time();
  EXPECT_GT(into, 0.0f);
  // 9 meets the minimum of 5 just as 6 did, so the condition holds again while the system is
  // already playing.
  vm.Level.SetValue(9);
  EXPECT_FLOAT_EQ(System().Time(), into) << "still playing the same cycle";
  vm.Level.SetValue(4);
  EXPECT_FALSE(System().IsPlaying());
}

TEST_F(ParticleBindingsTest, FloatComparisonUsesItsMode) {
  struct Case {
    ComparsionMode mode;
    float value;
    bool playing;
  };
  // Min and Max include the bound itself, as the 1.0 cases check, and Exact already refuses a
  // difference of 0.001.
  const Case cases[] = {{ComparsionMode::Exact, 1.0f, true}, {ComparsionMode::Exact, 1.001f, false},
                        {ComparsionMode::Min, 1.0f, true},   {ComparsionMode::Min, 0.9f, false},
                        {ComparsionMode::Max, 1.0f, true},   {ComparsionMode::Max, 1.1f, false}};
  auto& binding = Bind<BindParticleActiveFloat>("Progress", [](auto& b) { b.condition = 1.0f; });
  for (const Case& c : cases) {
    // The mode is changed on the attached binding, which has to read it anew at each value.
    binding.mode = c.mode;
    // -100 fails Exact and Min but meets Max. The first two modes therefore begin each case
    // stopped, while under Max the system is already playing and 1.1 has to stop it.
    vm.Progress.SetValue(-100.0f);
    vm.Progress.SetValue(c.value);
    EXPECT_EQ(System().IsPlaying(), c.playing) << static_cast<int>(c.mode) << " " << c.value;
  }
}

TEST_F(ParticleBindingsTest, AModeOutsideTheThreeIsReportedByTheObservable) {
  auto& binding = Bind<BindParticleActiveInt>("Level");
  // Set after Bind(), so the creation step still ran with the default mode. The failure then
  // happens inside SetValue, where the observable logs it instead of letting it reach the test.
  binding.mode = static_cast<ComparsionMode>(7);
  vm.Level.SetValue(1);
  EXPECT_EQ(ListenerErrors(), 1);
}

TEST_F(ParticleBindingsTest, IntOneShotPlaysForEveryValueMeetingTheCondition) {
  vm.Level.SetValue(5);
  Bind<BindParticleIntOneShot>("Level", [&](auto& b) {
    b.fx = engine::Handle<engine::Template>(sparks);
    b.mode = ComparsionMode::Min;
    b.condition = 5;
  });
  EXPECT_EQ(Played(), 1u) << "the value at creation counts";
  // With a minimum of 5, the values 6 and 8 play and 3 and 4 do not, so two plays join the one
  // from creation and make 3.
  for (const int v : {6, 3, 4, 8}) vm.Level.SetValue(v);
  EXPECT_EQ(Played(), 3u);
}

TEST_F(ParticleBindingsTest, BoolOneShotPlaysAtTheBindingsWorldPlacement) {
  // The parent's scale applies to the child's offset before its position is added: x is 10 + 2 * 1
  // = 12, y is 2 * 2 = 4 and z is 2 * 3 = 6.
  root.Tf().SetLocalScale(Vec3(2.0f));
  root.Tf().SetLocalPosition({10, 0, 0});
  view.Tf().SetLocalPosition({1, 2, 3});
  view.Tf().SetLocalEulerAngles({0, 90, 0});
  Bind<BindParticleBoolOneShot>("Flag", [&](auto& b) {
    b.fx = engine::Handle<engine::Template>(sparks);
    b.condition = true;
  });
  EXPECT_EQ(Played(), 0u) << "false at creation";
  vm.Flag.SetValue(true);
  vm.Flag.SetValue(false);
  ASSERT_EQ(Played(), 1u);
  engine::Transform& fx =
      pooling::PrefabPool<ParticleSystem>::Instance(sparks).Holder()->Child(0).Tf();
  const Vec3 at = fx.Position();
  EXPECT_NEAR(at.x, 12.0f, 1e-4f);
  EXPECT_NEAR(at.y, 4.0f, 1e-4f);
  EXPECT_NEAR(at.z, 6.0f, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1 instead of the components.
  EXPECT_NEAR(std::abs(glm::dot(fx.Rotation(), view.Tf().Rotation())), 1.0f, 1e-5f);
  // The 2 comes from the root; the test never scales the view itself.
  EXPECT_EQ(fx.LocalScale(), Vec3(2.0f));
  EXPECT_TRUE(fx.Owner().GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(ParticleBindingsTest, CommandOneShotPlaysOnEveryEmissionOnly) {
  Bind<BindParticleOneShot>("Poke",
                            [&](auto& b) { b.fx = engine::Handle<engine::Template>(sparks); });
  EXPECT_EQ(Played(), 0u);
  vm.Poke.Emit();
  vm.Poke.Emit();
  EXPECT_EQ(Played(), 2u);
}

TEST_F(ParticleBindingsTest, OneShotWithoutAnEffectPlaysNothing) {
  // fx stays an empty handle, so the emission has nothing to play, and the binding must skip it
  // without logging an error.
  Bind<BindParticleOneShot>("Poke");
  vm.Poke.Emit();
  EXPECT_EQ(Played(), 0u);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(ParticleBindingsTest, ColourBindingsSetTheStartColour) {
  Bind<BindParticleColor>("Tint");
  vm.Tint.SetValue(engine::kColorCyan);
  EXPECT_EQ(System().Main().startColor, engine::kColorCyan);

  // The gradient goes on an object of its own, so the two colour bindings do not write to the same
  // system.
  engine::GameObject& other = world.CreateObject("Other", &root);
  auto gradient = std::make_unique<BindParticleGradient>();
  gradient->property = "Progress";
  // Colour keys come first and alpha keys second; with no alpha keys the result is opaque. A
  // quarter of the way from black to white gives 0.25 in each colour channel.
  gradient->colorRange =
      ez_tween::Gradient({{engine::kColorBlack, 0}, {engine::kColorWhite, 1}}, {});
  other.AttachComponent(std::move(gradient));
  vm.Progress.SetValue(0.25f);
  EXPECT_TRUE(engine::Approximately(other.GetComponent<ParticleSystem>()->Main().startColor,
                                    engine::Color(0.25f, 0.25f, 0.25f, 1.0f)));
}

}  // namespace
}  // namespace core::mvvm::view_models
