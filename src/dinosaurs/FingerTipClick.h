#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// A pointing finger with rings that invites a tap; it grows in, pulses (its tweens are
/// content) and fades out when the thing it points at is tapped.
class FingerTipClick : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  engine::Ref<engine::Object> finger;
  engine::Ref<engine::Object> fingerPoint;
  engine::Ref<engine::Object> circular1;
  engine::Ref<engine::Object> circular2;

  void Fields(engine::FieldVisitor& v) {
    v("finger", finger);
    v("fingerPoint", fingerPoint);
    v("circular1", circular1);
    v("circular2", circular2);
  }

  void Awake() override;
  void Start() override;
  /// Fades every sprite of the hint out and removes it.
  void Dismiss();

  bool dismissed() const { return dismissed_; }

 private:
  engine::Routine Appear(float delay);

  std::vector<engine::Ref<engine::SpriteRenderer>> sprites_;
  bool dismissed_ = false;
};

}  // namespace game
