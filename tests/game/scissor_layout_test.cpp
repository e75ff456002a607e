// The scissor lift's bars: crossing pairs, one step lower each pair, leaning with the height.

#include <gtest/gtest.h>

#include <vector>

#include "GameSim.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/mechanisms/ScissorLayout.h"

namespace {

// The figures fit a drop of height * 1 / count for the first pair and height * 3 / count for the
// second, 2 * 1 / 4 = 0.5 and 2 * 3 / 4 = 1.5. The lean is height * factor, 2 * 7.5 = 15 degrees,
// negative for even bars.
TEST(ScissorLayout, FourBarsTwoUnitsHighSitInTwoPairs) {
  struct Row {
    int bar;
    float below;  // under the board
    float rotation;
  };
  const float fNum = 7.5f;
  for (const Row& r : {Row{0, 0.5f, -15}, Row{1, 0.5f, 15}, Row{2, 1.5f, -15}, Row{3, 1.5f, 15}}) {
    const game::ScissorBarPose pose = game::ScissorBar(r.bar, 4, 10, 2, fNum);
    EXPECT_FLOAT_EQ(pose.y, 10 - r.below) << r.bar;
    EXPECT_FLOAT_EQ(pose.rotation, r.rotation) << r.bar;
  }
}

TEST(ScissorLayout, LaysTheBarsOutUnderTheBoardAndCentresIt) {
  gametest::GameSim game;
  engine::testing::Sim& sim = game.sim();
  engine::Object* lift = sim.CreateObject("Lift");
  lift->transform().SetPosition({20, 1, 0});
  engine::Object* board = sim.CreateObject("board", lift);
  // The x and z offsets must be cleared while y stays, since y carries the height of the lift.
  board->transform().SetLocalPosition({0.7f, 3, 2});
  engine::Object* base = sim.CreateObject("downBoard", lift);
  base->transform().SetLocalPosition({0, 1, 0});
  std::vector<engine::Ref<engine::Object>> bars;
  for (int i = 0; i < 4; ++i) {
    engine::Object* bar = sim.CreateObject("bar" + std::to_string(i), lift);
    // World x is 19 or 21 and must survive the layout; only y and the rotation are set.
    bar->transform().SetPosition({19.0f + static_cast<float>(i % 2) * 2, 0, 0});
    bars.emplace_back(bar);
  }
  bars.emplace_back(nullptr);  // a missing bar is skipped, and still counts in the spacing
  game::LayOutScissor(board, base, 10, bars);

  EXPECT_EQ(board->transform().localPosition(), (engine::Vec3{0, 3, 0}));
  const float boardY = 4;  // world: lift 1 + local 3
  const float h = 2;
  // The null entry makes the count 5, so the pairs sit at 4 - 2 / 5 = 3.6 and 4 - 6 / 5 = 2.8.
  // Counting four bars would give 3.5 and 2.5.
  const float expectY[] = {boardY - h * 1 / 5, boardY - h * 1 / 5, boardY - h * 3 / 5,
                           boardY - h * 3 / 5};
  for (int i = 0; i < 4; ++i) {
    const engine::Transform& t = bars[static_cast<std::size_t>(i)]->transform();
    EXPECT_FLOAT_EQ(t.position().x, 19.0f + static_cast<float>(i % 2) * 2) << i;
    EXPECT_NEAR(t.position().y, expectY[i], 1e-5) << i;
    EXPECT_NEAR(t.rotation(), i % 2 == 0 ? -20 : 20, 1e-4) << i;
  }
}

TEST(ScissorLayout, NoBarsOnlyCentresTheBoardAndNoBoardDoesNothing) {
  gametest::GameSim game;
  engine::Object* board = game.sim().CreateObject("board");
  board->transform().SetLocalPosition({3, 2, 1});
  game::LayOutScissor(board, nullptr, 10, {});
  EXPECT_EQ(board->transform().localPosition(), (engine::Vec3{0, 2, 0}));
  game::LayOutScissor(nullptr, nullptr, 10, {});
  // With a count of zero the pose stays at the board's own height, so no division by the count may
  // reach y.
  EXPECT_FLOAT_EQ(game::ScissorBar(0, 0, 4, 2, 10).y, 4);
}

}  // namespace
