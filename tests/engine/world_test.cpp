/*
 * Runs a bare world for one frame and expects a frame count of 1.
 */
#include <gtest/gtest.h>
#include "engine/world/world.h"
TEST(World, Placeholder) { engine::World w; w.Frame(1.0f/60); EXPECT_EQ(w.Time().frameCount, 1); }
