#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// Keeps the level camera on the T-Rex at a fixed offset, inside a rectangle of allowed
/// positions. Scripted sequences switch `isFollow` off while they move the camera themselves;
/// the border still holds then, so a tween can never show past the level's ends.
class FollowTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> target;
  bool isFollow = true;
  engine::Vec2 deviation{};
  bool borderLimit = false;
  engine::Vec2 maxBorder{};
  engine::Vec2 minBorder{};

  void Fields(engine::FieldVisitor& v) {
    v("target", target);
    v("isFollow", isFollow);
    v("deviation", deviation);
    v("borderLimit", borderLimit);
    v("maxBorder", maxBorder);
    v("minBorder", minBorder);
  }
  void LateUpdate() override;

  /// The camera position after following and clamping, from where it stands now.
  engine::Vec3 Step(engine::Vec3 camera) const;
};

}  // namespace game
