/*
 * Checks that the scroller moves the texture offset of its listed materials over time and sets it
 * back to zero once its object is destroyed. The one test also watches the service appear in its
 * container and leave it again.
 */
#include <gtest/gtest.h>

#include "engine/prefs/memory_prefs.h"
#include "engine/presentation/material.h"
#include "modules/conveyor/service_conveyor_texture_scroller.h"
#include "tests/modules/conveyor/conveyor_fixture.h"

namespace modules::conveyor {
namespace {

using testing::ConveyorWorld;

TEST(ServiceConveyorTextureScrollerTest, SlidesEveryBeltTextureAndLeavesThemAtRestWhenGone) {
  engine::MemoryPrefs prefs;
  ConveyorWorld w(prefs);
  engine::Material beltA;
  engine::Material beltB;
  beltB.SetFloat("_Glossiness", 0.25f);
  ServiceConveyorTextureScroller* scroller = nullptr;
  engine::GameObject& owner = w.Build("Scroller", engine::kVec3Zero, [&](engine::GameObject& o) {
    scroller = &o.AddComponent<ServiceConveyorTextureScroller>();
    scroller->scrollable = {engine::Handle<engine::Material>(&beltA),
                            engine::Handle<engine::Material>(&beltB)};
    scroller->dir = {1.0f, -0.5f};
  });
  EXPECT_EQ(ServiceConveyorTextureScroller::Container().Resolve(true).Get(), scroller);

  // The offset is dir times the seconds passed: 2 s at (1, -0.5) gives (2, -1). It is not wrapped
  // into 0 to 1.
  w.Seconds(2.0f);
  for (const engine::Material* belt : {&beltA, &beltB}) {
    const engine::Vec2 offset = ServiceConveyorTextureScroller::Offset(*belt);
    EXPECT_NEAR(offset.x, 2.0f, 1e-3f);
    EXPECT_NEAR(offset.y, -1.0f, 1e-3f);
  }
  EXPECT_FLOAT_EQ(beltB.GetFloat("_Glossiness"), 0.25f) << "other values untouched";

  w.world->Destroy(owner);
  // The destruction gets a frame to run before the offsets and the container are read.
  w.Frames(1);
  for (const engine::Material* belt : {&beltA, &beltB}) {
    const engine::Vec2 offset = ServiceConveyorTextureScroller::Offset(*belt);
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);
  }
  EXPECT_FALSE(ServiceConveyorTextureScroller::Container().Resolve(true).Assigned());
}

}  // namespace
}  // namespace modules::conveyor
