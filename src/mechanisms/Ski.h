#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

class T_RexControl;

/// A ski track: the T-Rex entering the ski object's own trigger jumps onto skis; the track's
/// ground turns solid at `haveTrigger`, passable again at `noneTrigger`, and `endTrigger` sets
/// everything up for another run.
class Ski : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> haveTrigger;
  engine::Ref<engine::Object> noneTrigger;
  engine::Ref<engine::Object> endTrigger;
  /// Its collider is the track.
  engine::Ref<engine::Object> terrain;

  void Fields(engine::FieldVisitor& v) {
    v("haveTrigger", haveTrigger);
    v("noneTrigger", noneTrigger);
    v("endTrigger", endTrigger);
    v("terrain", terrain);
  }
  void Start() override;
  void OnStart(engine::Collider2D& other);
  void OnHave(engine::Collider2D& other);
  void OnNone(engine::Collider2D& other);
  void OnEnd(engine::Collider2D& other);
  T_RexControl* rex() const { return rex_.get(); }

 private:
  void Listen(engine::Object* o, void (Ski::*handler)(engine::Collider2D&));
  engine::Ref<T_RexControl> rex_;
};

}  // namespace game
