/*
 * Checks the bindings that draw view model values on a SpriteRenderer: colour, sprite, toggle,
 * gradient and radial fill. The value bindings are stacked on one view, each driven by its own
 * property, while the fill tests look at the angle written to the material that is drawn.
 */
#include <gtest/gtest.h>

#include "core/ez_tween/gradient.h"
#include "core/mvvm/view_models/unity_sprite_renderer/bind_sprite_fill.h"
#include "core/mvvm/view_models/unity_sprite_renderer/bind_sprite_renderer.h"
#include "engine/presentation/material.h"
#include "engine/presentation/sprite_renderer.h"
#include "tests/core/mvvm/view_models/render_binding_fixture.h"

namespace core::mvvm::view_models {
namespace {

using namespace unity_sprite_renderer;

class SpriteRendererBindingsTest : public RenderBindingFixture {
 protected:
  // Needs a renderer on the view already; in these tests a binding or the test body adds it first.
  engine::SpriteRenderer& Sprite() { return *view.GetComponent<engine::SpriteRenderer>(); }
};

TEST_F(SpriteRendererBindingsTest, ValueBindingsDrawOnTheSprite) {
  Bind<BindSpriteColor>("Tint");
  vm.Tint.SetValue(engine::kColorYellow);
  EXPECT_EQ(Sprite().GetColor(), engine::kColorYellow);

  Bind<BindSpriteRendererContent>("Icon");
  vm.Icon.SetValue(engine::Sprite{"burger"});
  EXPECT_EQ(Sprite().GetSprite().name, "burger");

  Bind<BindSpriteRendererToggle>("Flag", [](auto& b) {
    b.onTrue = engine::Sprite{"open"};
    b.onFalse = engine::Sprite{"closed"};
  });
  // Flag is still false, so attaching the toggle has already replaced "burger" with its onFalse
  // sprite.
  EXPECT_EQ(Sprite().GetSprite().name, "closed");
  vm.Flag.SetValue(true);
  EXPECT_EQ(Sprite().GetSprite().name, "open");

  Bind<BindSpriteRendererColorGradient>("Progress", [](auto& b) {
    // Alpha keys are alpha, then time. Without colour keys the colour is white, and alpha falling
    // from 1 to 0 leaves 0.25 at 0.75.
    b.gradient = ez_tween::Gradient({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  });
  vm.Progress.SetValue(0.75f);
  EXPECT_TRUE(engine::Approximately(Sprite().GetColor(), engine::Color(1, 1, 1, 0.25f)));
}

TEST_F(SpriteRendererBindingsTest, FillSetsTheArcOfItsOwnMaterial) {
  struct Case {
    bool invert;
    float value;
    float degrees;
  };
  // The value is clamped to 0..1, reversed by invert and multiplied by 360: 0.25 gives 90,
  // inverted 0.75 gives 270, and 2 inverted gives 0.
  const Case cases[] = {{false, 0.25f, 90.0f}, {true, 0.25f, 270.0f}, {false, 2.0f, 360.0f},
                        {false, -1.0f, 0.0f},  {true, 2.0f, 0.0f},    {false, 1.0f, 360.0f}};
  engine::Material radial;
  // 45 is none of the expected angles, so a write to the shared material would show in the last
  // check.
  radial.SetFloat("_Arc1", 45.0f);
  auto& renderer = view.AddComponent<engine::SpriteRenderer>();
  renderer.SetMaterial(engine::Handle<engine::Material>(radial));
  auto& binding = Bind<BindSpriteFill>("Progress");
  for (const Case& c : cases) {
    binding.invert = c.invert;
    // No case uses -7, so the next set is always a change and runs with the new invert.
    vm.Progress.SetValue(-7.0f);
    vm.Progress.SetValue(c.value);
    EXPECT_FLOAT_EQ(renderer.DrawnMaterial(0)->GetFloat("_Arc1"), c.degrees)
        << c.invert << " " << c.value;
  }
  EXPECT_FLOAT_EQ(radial.GetFloat("_Arc1"), 45.0f) << "the shared material is untouched";
}

TEST_F(SpriteRendererBindingsTest, FillGivesARendererWithoutMaterialADefaultOne) {
  // Set before the binding exists and not changed later, so the 180 degrees must come from the
  // creation step.
  vm.Progress.SetValue(0.5f);
  Bind<BindSpriteFill>("Progress");
  ASSERT_EQ(Sprite().MaterialCount(), 1u);
  EXPECT_FLOAT_EQ(Sprite().DrawnMaterial(0)->GetFloat("_Arc1"), 180.0f);
}

}  // namespace
}  // namespace core::mvvm::view_models
