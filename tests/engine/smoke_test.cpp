/*
 * Checks that a bare Sim starts and counts three stepped frames.
 */
#include <gtest/gtest.h>
#include "engine/testing/Sim.h"
TEST(Smoke, Runs) { engine::testing::Sim sim; sim.Step(3); EXPECT_EQ(sim.time().frameCount, 3); }
