/*
 * Runs two small scene components in a bare World: one puts a randomly picked template under its
 * object and then removes itself, the other destroys its object on input. Each test sets up an
 * object, steps frames and looks at what is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/utils/destroy_on_any_key.h"
#include "core/utils/inject_random_prefab.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/world/world.h"

namespace {

using core::utils::InjectRandomPrefab;

// The odd position and scale make it visible that injection resets both. The lambda keeps only the
// `name` pointer, so the text must outlive the template, as string literals do.
engine::FunctionTemplate Variant(const char* name) {
  return engine::FunctionTemplate(name, [name](engine::World& w) {
    auto root = std::make_unique<engine::GameObject>(w, name);
    root->Tf().SetLocalPosition({5, 5, 5});
    root->Tf().SetLocalScale({3, 3, 3});
    return root;
  });
}

TEST(InjectRandomPrefab, PlacesOneVariantAtItsOriginAndRemovesItself) {
  engine::World world;
  engine::FunctionTemplate plant = Variant("Plant");
  engine::FunctionTemplate lamp = Variant("Lamp");
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    world.State().PickRandom().Seed(seed);
    engine::GameObject& spot = world.CreateObject("Spot");
    spot.Tf().SetLocalPosition({1, 0, 0});
    // Kept inactive while the component is added, so that `variants` is filled before the object
    // goes live.
    spot.SetActive(false);
    spot.AddComponent<InjectRandomPrefab>().variants = {plant, lamp};
    spot.SetActive(true);
    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(spot.ChildCount(), 1u);
    const engine::GameObject& child = spot.Child(0);
    EXPECT_TRUE(child.Name() == "Plant" || child.Name() == "Lamp") << child.Name();
    EXPECT_EQ(child.Tf().LocalPosition(), engine::kVec3Zero);
    EXPECT_EQ(child.Tf().LocalScale(), engine::kVec3One);
    EXPECT_EQ(spot.GetComponent<InjectRandomPrefab>(), nullptr);
  }
}

TEST(InjectRandomPrefab, WithoutVariantsDoesNothing) {
  engine::World world;
  engine::LogCapture capture;
  engine::GameObject& spot = world.CreateObject("Spot");
  spot.AddComponent<InjectRandomPrefab>();
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(spot.ChildCount(), 0u);
  // An empty list counts as nothing to do, not as an error.
  EXPECT_TRUE(capture.AtLevel(engine::LogLevel::kError).empty());
}

TEST(DestroyOnAnyKey, GoesWhenAKeyOrTouchIsDown) {
  engine::World world;
  engine::GameObject& hint = world.CreateObject("Hint");
  hint.AddComponent<core::utils::DestroyOnAnyKey>();
  const engine::Handle<engine::GameObject> handle(&hint);
  // A frame without input must leave the object alone; otherwise its end after the touch would
  // prove nothing.
  world.Frame(1.0f / 60.0f);
  ASSERT_TRUE(handle.Alive());
  world.GetInput().QueuePointer({engine::PointerPhase::kDown, 0, {10, 10}});
  world.Frame(1.0f / 60.0f);
  EXPECT_FALSE(handle.Alive());
}

}  // namespace
