/*
 * Checks the pose arithmetic without a running simulation. ApplyAnimation writes an animation's
 * values at a given time into the pose's local bone transforms, UpdateMatrices combines them down
 * the parent chain, and SlotCorners places a slot's quad on its bone. Matrices and corners are
 * therefore read after UpdateMatrices, while the stepped-key test reads the locals directly.
 * Curves are tested separately, as plain functions from 0..1 to 0..1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/SkeletonPose.h"

namespace {

using engine::ApplyAnimation;
using engine::SkeletonPose;

struct ChainCase {
  float time;
  bool loop;
  // Index into the bones, root first: 0 is the root, 1 the middle and 2 the tip.
  int bone;
  // Expected world values, rotation in degrees. At 0.25 s the root is turned 22.5, so the middle
  // bone sits at (cos 22.5, sin 22.5) = (0.924, 0.383); its own -22.5 cancels the turn, and the
  // tip lies one unit further along x, at 1.924.
  float x, y, rotation, scale;
};

// Bone world values of the three-bone arm playing "bend" at known times.
const ChainCase kChainCases[] = {
    {0.0f, false, 0, 0, 0, 0, 1},
    {0.0f, false, 2, 2, 0, 0, 1},
    {0.25f, false, 0, 0, 0, 22.5f, 1},
    {0.25f, false, 1, 0.9238795f, 0.3826834f, 0, 1},  // root +22.5, mid -22.5
    {0.25f, false, 2, 1.9238795f, 0.3826834f, 0, 1.25f},
    {0.5f, false, 1, 0.7071068f, 0.7071068f, 0, 1},
    {0.5f, false, 2, 1.7071068f, 0.7071068f, 0, 1.5f},
    {1.0f, false, 0, 0, 0, 90, 1},
    {1.0f, false, 1, 0, 1, 0, 1},
    {1.0f, false, 2, 1, 1, 0, 2},
    // Played once it holds its last pose; looping it wraps round.
    {1.5f, false, 2, 1, 1, 0, 2},
    {1.25f, true, 2, 1.9238795f, 0.3826834f, 0, 1.25f},
};

TEST(SkeletonPose, ThreeBoneChainWorldTransformsAtKnownTimes) {
  auto data = animtest::Chain();
  const auto* bend = data->FindAnimation("bend");
  ASSERT_NE(bend, nullptr);
  for (const ChainCase& c : kChainCases) {
    // A new pose for each case keeps one row's values from leaking into the next.
    SkeletonPose pose(data);
    ApplyAnimation(*data, *bend, c.time, c.loop, pose.locals());
    pose.UpdateMatrices();
    const auto& m = pose.matrices()[static_cast<std::size_t>(c.bone)];
    SCOPED_TRACE(testing::Message() << "t=" << c.time << " bone=" << c.bone);
    EXPECT_NEAR(m.x, c.x, 1e-5f);
    EXPECT_NEAR(m.y, c.y, 1e-5f);
    // DeltaAngle compares by the shortest way round, so angles a full turn apart count as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(m.rotation(), c.rotation), 0, 1e-3f);
    EXPECT_NEAR(m.scale().x, c.scale, 1e-5f);
    EXPECT_NEAR(m.scale().y, c.scale, 1e-5f);
  }
}

TEST(SkeletonPose, SlotCornersFollowTheBone) {
  auto data = animtest::Chain();
  SkeletonPose pose(data);
  ApplyAnimation(*data, *data->FindAnimation("bend"), 1.0f, false, pose.locals());
  pose.UpdateMatrices();
  engine::Vec2 c[4];
  pose.SlotCorners(0, c);
  // The hand (1 x 0.5, centred half a unit along the tip) on a tip at (1, 1), scaled 2.
  EXPECT_NEAR(c[0].x, 1, 1e-5f);
  // In the bone's space the hand spans x 0..1 and y -0.25..0.25. Doubled and moved by (1, 1), that
  // is x 1..3 and y 0.5..1.5, with corners 0 and 2 at opposite ends.
  EXPECT_NEAR(c[0].y, 0.5f, 1e-5f);
  EXPECT_NEAR(c[2].x, 3, 1e-5f);
  EXPECT_NEAR(c[2].y, 1.5f, 1e-5f);
}

struct CurveCase {
  engine::Curve curve;
  float t, expected;
};

TEST(Curve, LinearSteppedAndBezier) {
  using engine::Curve;
  using engine::CurveKind;
  const Curve ease{CurveKind::Bezier, 0.42f, 0, 0.58f, 1};
  const Curve straight{CurveKind::Bezier, 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3};
  const CurveCase cases[] = {
      {{}, 0.25f, 0.25f},
      {{CurveKind::Stepped}, 0.99f, 0},
      {{CurveKind::Stepped}, 1.0f, 1},
      {straight, 0.3f, 0.3f},  // control points on the diagonal: a straight line
      {ease, 0.5f, 0.5f},      // symmetric ease: half way at half time
      {ease, 0.0f, 0},
      {ease, 1.0f, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Apply(c.t), c.expected, 1e-4f) << c.t;
  // An ease starts slow and ends slow.
  EXPECT_LT(ease.Apply(0.1f), 0.1f);
  // Mirrors the check above, since this ease is symmetric about its midpoint.
  EXPECT_GT(ease.Apply(0.9f), 0.9f);
}

TEST(SkeletonPose, SteppedKeysHoldUntilTheNextKey) {
  auto result = engine::ReadSkeleton(R"({
    "bones": [ { "name": "b" } ],
    "animations": { "s": { "bones": { "b": { "translate": [
      { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 1, "x": 4, "y": 2 } ] } } } } })");
  ASSERT_TRUE(result.data);
  SkeletonPose pose(result.data);
  // Just before the second key the value must still be exactly 0; linear blending would give 3.96.
  // At 1.0 it jumps to 4, and since the animation is not looped, that time does not wrap back to
  // the start.
  ApplyAnimation(*result.data, result.data->animations[0], 0.99f, false, pose.locals());
  EXPECT_EQ(pose.locals()[0].x, 0);
  ApplyAnimation(*result.data, result.data->animations[0], 1.0f, false, pose.locals());
  EXPECT_EQ(pose.locals()[0].x, 4);
  EXPECT_EQ(pose.locals()[0].y, 2);
}

}  // namespace
