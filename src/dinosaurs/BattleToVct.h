#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

class Meat;
class T_RexControl;
class Velociraptor;

/// The battle area (a trigger): the T-Rex walking in starts the raptor encounter, 16 s long,
/// after which the T-Rex stands idle under the player's control and the meat can be tapped.
class BattleToVct : public engine::Behaviour {
 public:
  /// Where the camera looks during the encounter, right of where it stood.
  static constexpr float kMeatPan = 13.5f;
  static constexpr float kRaptorPan = 4.5f;

  engine::Ref<Velociraptor> _velociraptor;
  engine::Ref<Meat> _meat;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void OnEnter(engine::Collider2D& other);
  bool running() const { return running_; }

 private:
  engine::Routine BattleRoutine();
  void PanCamera(engine::Vec3 to, float seconds);
  void SetFollow(bool on);

  engine::Ref<T_RexControl> rex_;
  engine::Ref<engine::Object> cameraObject_;
  engine::Vec3 cameraHome_;
  bool running_ = false;
};

}  // namespace game
