#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// Runs its object's animator only while the object's renderer is seen by a camera.
class AutoAnimatorEnable : public engine::Behaviour {
 public:
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  void SetAnimator(bool on);
};

/// Content places it on renderers whose materials took their shaders afresh at start; our
/// renderer draws with fixed pipelines and has no shaders to look up, so it only loads.
class ApplyCustomShader : public engine::Behaviour {};

/// Layer flags Layer1 .. Layer10 (flag k is bit k - 1), written to the log at start.
class MyWdsCompoment : public engine::Behaviour {
 public:
  int layer = 0;

  void Fields(engine::FieldVisitor& v) { v("layer", layer); }
  void Start() override;
  bool HasLayer(int bit) const {
    return bit >= 0 && bit < 32 && ((static_cast<unsigned>(layer) >> bit) & 1u) != 0;
  }
};

/// Marks particle objects in content; no behaviour of its own.
class ParticleDepth : public engine::Behaviour {};

}  // namespace game
