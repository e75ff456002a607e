#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// A smoothed camera follower whose x bounds, set for a 4:3 screen, are narrowed on wider
/// screens so the visible area stays inside them.
class CameraFollow : public engine::Behaviour {
 public:
  engine::Vec2 m_DefaultResolution{1024, 768};
  float m_XSmooth = 1, m_YSmooth = 1;
  engine::Vec2 m_MaxXAndY{}, m_MinXAndY{};
  engine::Ref<engine::Object> m_Target;
  float m_XOffset = 0, m_YOffset = 0;
  bool bounded = false;

  void Fields(engine::FieldVisitor& v) {
    v("_DefaultResolution", m_DefaultResolution);
    v("_XSmooth", m_XSmooth);
    v("_YSmooth", m_YSmooth);
    v("_MaxXAndY", m_MaxXAndY);
    v("_MinXAndY", m_MinXAndY);
    v("_Target", m_Target);
    v("_XOffset", m_XOffset);
    v("_YOffset", m_YOffset);
  }
  void Awake() override;
  void LateUpdate() override;

  /// Corrects the bounds for a camera of this aspect and orthographic size (once, on creation).
  void CorrectBounds(float aspect, float orthographicSize);
  /// The camera position `sinceStart` scaled seconds into the run, from where it stands now.
  engine::Vec3 Step(engine::Vec3 camera, engine::Vec3 target, double sinceStart) const;
};

}  // namespace game
