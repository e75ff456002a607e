#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
template <class E>
struct EnumNames;
}

namespace game {

/// Outline of a body of water: a box, a bowl (whole, or its right or left half) or a dome.
enum class WaterShape {
  Rectangle = 0,
  BottomEllipse = 1,
  RightHalfBottomEllipse = 2,
  LeftHalfBottomEllipse = 3,
  TopEllipse = 4
};

/// The tuning of a surface, per physics step (a unit time step: velocities are displacements
/// per step).
struct WaterTuning {
  int maxActiveNodes = 200;
  float tension = 0.02f;
  float damping = 0.04f;
  float spread = 0.05f;
  int idleWaveNum = 0;
  float idleWaveForce = 0;
  /// Nodes per second.
  float idleWavesSpeed = 0;
};

/// The spring-node top edge of a water body, in the water's local space: a row of nodes pulled
/// towards their rest heights, damped, coupled to their neighbours, pushed by idle waves and
/// by impacts. Only the nodes near the camera are simulated; the others keep their heights.
/// Plain data and arithmetic, so the water component, its tests and its bench share it.
class WaterSurface {
 public:
  static constexpr int kSpreadPasses = 8;
  /// The ends are held at rest and the hold fades out over this many nodes.
  static constexpr int kHeldEnds = 6;

  /// Lays the nodes out for `shape` of `size` with `edgeCount` segments. The caller has made
  /// the arguments sound (at least one segment, a positive size). With `colliderPoints` the
  /// dome's outline is written there.
  void Build(WaterShape shape, engine::Vec2 size, int edgeCount, const WaterTuning& tuning,
             std::vector<engine::Vec2>* colliderPoints = nullptr);

  /// One physics step: the active window around `cameraX` (local; none: every node), idle
  /// waves, springs and the held ends.
  void Step(std::optional<float> cameraX, float fixedDeltaTime);
  void UpdateActiveRange(std::optional<float> cameraX);
  void IdleWaves(float fixedDeltaTime);
  void Springs();
  void HoldEnds();

  /// An impact at local x with a vertical kick already scaled: the nearest node's velocity
  /// changes by `kick`. The node's index, or nothing when x lies off the surface.
  std::optional<int> Kick(float x, float kick);

  int nodeCount() const { return static_cast<int>(xs_.size()); }
  int firstActive() const { return firstActive_; }
  int endActive() const { return endActive_; }
  float nodeSpacing() const { return nodeSpacing_; }
  const std::vector<float>& xs() const { return xs_; }
  const std::vector<float>& heights() const { return ys_; }
  std::vector<float>& heights() { return ys_; }
  const std::vector<float>& velocities() const { return velocities_; }
  std::vector<float>& velocities() { return velocities_; }
  const std::vector<float>& accelerations() const { return accelerations_; }
  const std::vector<float>& tops() const { return tops_; }
  const std::vector<float>& bottoms() const { return bottoms_; }
  const WaterTuning& tuning() const { return tuning_; }
  /// Idle waves run: few enough of them for the nodes, and with some push.
  bool IdleWavesRun() const;

 private:
  WaterTuning tuning_;
  std::vector<float> xs_, ys_, velocities_, accelerations_, tops_, bottoms_;
  // Work arrays of every step, kept between steps instead of made anew each time.
  std::vector<float> idleForces_, leftDeltas_, rightDeltas_;
  int firstActive_ = 0, endActive_ = 0;
  float nodeSpacing_ = 0, activeMinX_ = 0, activeMaxX_ = 0;
  float idleWavePos_ = 0;
  int lastIdleNode_ = -1;
};

}  // namespace game

template <>
struct engine::EnumNames<game::WaterShape> {
  static constexpr std::pair<game::WaterShape, const char*> kValues[] = {
      {game::WaterShape::Rectangle, "Rectangle"},
      {game::WaterShape::BottomEllipse, "BottomEllipse"},
      {game::WaterShape::RightHalfBottomEllipse, "RightHalfBottomEllipse"},
      {game::WaterShape::LeftHalfBottomEllipse, "LeftHalfBottomEllipse"},
      {game::WaterShape::TopEllipse, "TopEllipse"}};
};
