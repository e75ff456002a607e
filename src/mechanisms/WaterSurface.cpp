/*
 * Simulates the water's top edge as a row of damped springs. Build lays out the nodes and resets
 * all motion; each step then picks the active window, sets the idle pushes, moves the nodes and
 * pins the ends. That order matters, because Springs consumes the window and the forces set just
 * before it. Kick may come between steps, as it only alters a velocity that Springs uses later.
 */
#include "src/mechanisms/WaterSurface.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
/// √(h² − s²), taking rounding that pushes |s| a hair past h as the ellipse's edge.
float EllipseHeight(float h, float s) { return std::sqrt(std::max(0.0f, h * h - s * s)); }

// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int NearestIndex(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void WaterSurface::Build(WaterShape shape, engine::Vec2 size, int edgeCount,
                         const WaterTuning& tuning, std::vector<engine::Vec2>* colliderPoints) {
  tuning_ = tuning;
  const int edges = std::max(1, edgeCount);
  const int n = edges + 1;
  const float w = size.x, h = size.y;
  xs_.assign(n, 0);
  ys_.assign(n, 0);
  velocities_.assign(n, 0);
  accelerations_.assign(n, 0);
  tops_.assign(n, h / 2);
  bottoms_.assign(n, -h / 2);
  idleForces_.assign(n, 0);
  leftDeltas_.assign(n, 0);
  rightDeltas_.assign(n, 0);
  if (colliderPoints) colliderPoints->clear();
  for (int i = 0; i < n; ++i) {
    const float u = w * static_cast<float>(i) / static_cast<float>(edges);
    xs_[i] = -w / 2 + u;
    switch (shape) {
      case WaterShape::Rectangle: break;
      case WaterShape::BottomEllipse:
        // Depth is zero at both ends and full in the middle: with width 10 and height 3 the bottom
        // is 1.5 at u = 0 and -1.5 at u = 5. The half bowls stretch one side of this curve over
        // the whole width.
        bottoms_[i] = h / 2 - EllipseHeight(h, h * (u - w / 2) / (w / 2));
        break;
      case WaterShape::RightHalfBottomEllipse:
        bottoms_[i] = h / 2 - EllipseHeight(h, h * u / w);
        break;
      case WaterShape::LeftHalfBottomEllipse:
        bottoms_[i] = h / 2 - EllipseHeight(h, h * (u - w) / w);
        break;
      case WaterShape::TopEllipse:
        tops_[i] = -h / 2 + EllipseHeight(h, h * (u - w / 2) / (w / 2));
        if (colliderPoints) colliderPoints->push_back({xs_[i], tops_[i]});
        break;
    }
    ys_[i] = tops_[i];
  }
  nodeSpacing_ = xs_[1] - xs_[0];
  // Half a window beyond each end: a camera farther out than this has no node in its window.
  const float half = nodeSpacing_ * static_cast<float>(tuning_.maxActiveNodes) / 2;
  activeMinX_ = xs_.front() - half;
  activeMaxX_ = xs_.back() + half;
  firstActive_ = 0;
  endActive_ = n;
  idleWavePos_ = 0;
  lastIdleNode_ = -1;
}

bool WaterSurface::IdleWavesRun() const {
  // Asks for at least ten nodes per wave, so 51 nodes allow up to five; the period in IdleWaves is
  // then never zero.
  return tuning_.idleWaveNum * 10 <= nodeCount() && tuning_.idleWaveNum >= 1 &&
         tuning_.idleWaveForce > 0;
}

void WaterSurface::Step(std::optional<float> cameraX, float fixedDeltaTime) {
  UpdateActiveRange(cameraX);
  IdleWaves(fixedDeltaTime);
  Springs();
  HoldEnds();
}

void WaterSurface::UpdateActiveRange(std::optional<float> cameraX) {
  const int n = nodeCount();
  if (!cameraX) {
    firstActive_ = 0;
    endActive_ = n;
    return;
  }
  const float c = *cameraX;
  if (c < activeMinX_ || c > activeMaxX_) {
    // An empty range makes the loops over active nodes do nothing until the camera returns.
    firstActive_ = endActive_ = 0;
    return;
  }
  if (n >= tuning_.maxActiveNodes && nodeSpacing_ > 0) {
    const float half = static_cast<float>(tuning_.maxActiveNodes) * nodeSpacing_ / 2;
    // With spacing 0.2, 200 active nodes, the first node at -50 and the camera at 0, the window is
    // nodes 150 up to but not including 350.
    firstActive_ = std::clamp(NearestIndex((c - half - xs_[0]) / nodeSpacing_), 0, n);
    endActive_ = std::clamp(NearestIndex((c + half - xs_[0]) / nodeSpacing_), 0, n);
    return;
  }
  firstActive_ = 0;
  endActive_ = n;
}

void WaterSurface::IdleWaves(float fixedDeltaTime) {
  std::fill(idleForces_.begin(), idleForces_.end(), 0.0f);
  if (!IdleWavesRun()) return;
  // Three waves on 51 nodes give a period of 17, so nodes k, k + 17 and k + 34 are pushed
  // together.
  const int period = nodeCount() / tuning_.idleWaveNum;
  const float target = static_cast<float>(period - 1);
  const float stepBy = fixedDeltaTime * tuning_.idleWavesSpeed;
  idleWavePos_ = idleWavePos_ + std::clamp(target - idleWavePos_, -stepBy, stepBy);
  const int k = static_cast<int>(idleWavePos_);
  // The position moves by fractions of a node, so this pushes each node once as the wave reaches
  // it, not on every step.
  if (k != lastIdleNode_) {
    for (int j = 0; j < tuning_.idleWaveNum; ++j) {
      const int node = k + j * period;
      // Negative because Springs negates the whole sum, which turns this into an upward push.
      if (node >= 0 && node < nodeCount()) idleForces_[node] -= tuning_.idleWaveForce;
    }
    lastIdleNode_ = k;
  }
  if (idleWavePos_ >= target) idleWavePos_ = 0;
}

void WaterSurface::Springs() {
  const int n = nodeCount();
  const int first = firstActive_, end = endActive_;
  for (int i = first; i < end; ++i) {
    const float a = -(tuning_.tension * (ys_[i] - tops_[i]) + velocities_[i] * tuning_.damping +
                      idleForces_[i]);
    accelerations_[i] = a;
    // The height moves by the old velocity first, so a new acceleration shows in the height one
    // step later.
    ys_[i] += velocities_[i];
    velocities_[i] += a;
  }
  for (int pass = 0; pass < kSpreadPasses; ++pass) {
    for (int i = first; i < end; ++i) {
      if (i > 0) {
        leftDeltas_[i] = tuning_.spread * (ys_[i] - ys_[i - 1]);
        // The neighbour outside the window is not integrated, so its velocity is cleared instead
        // of piling up.
        if (i == first)
          velocities_[i - 1] = 0;
        else
          velocities_[i - 1] += leftDeltas_[i];
      }
      if (i < n - 1) {
        rightDeltas_[i] = tuning_.spread * (ys_[i] - ys_[i + 1]);
        if (i == end - 1)
          velocities_[i + 1] = 0;
        else
          velocities_[i + 1] += rightDeltas_[i];
      }
    }
    // Heights change only after all differences are taken, so node order does not matter. A lone
    // node at 1 with spread 0.05 drops to 0.9 and each neighbour rises to 0.05.
    for (int i = first; i < end; ++i) {
      if (i > 0) ys_[i - 1] += leftDeltas_[i];
      if (i < n - 1) ys_[i + 1] += rightDeltas_[i];
    }
  }
}

void WaterSurface::HoldEnds() {
  const int n = nodeCount();
  for (int i = 0; i < kHeldEnds && i < n; ++i) {
    // The end node returns fully to rest, the fourth keeps half its offset, and the seventh is
    // untouched. With fewer than twelve nodes some are scaled from both ends.
    const float f = static_cast<float>(i) / kHeldEnds;
    ys_[i] = tops_[i] + f * (ys_[i] - tops_[i]);
    const int m = n - 1 - i;
    ys_[m] = tops_[m] + f * (ys_[m] - tops_[m]);
  }
}

std::optional<int> WaterSurface::Kick(float x, float kick) {
  const int n = nodeCount();
  if (n < 2 || x < xs_.front() || x > xs_.back()) return std::nullopt;
  const float span = xs_.back() - xs_.front();
  if (span <= 0) return std::nullopt;
  const int j =
      std::clamp(NearestIndex((x - xs_.front()) / span * static_cast<float>(n - 1)), 0, n - 1);
  velocities_[j] += kick;
  return j;
}

}  // namespace game
