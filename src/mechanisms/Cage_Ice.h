#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/CageStage.h"
#include "src/mechanisms/IceShell.h"

namespace engine {
class Collider2D;
}

namespace game {

class DinosaurAI;
class T_RexControl;

/// A dinosaur frozen in ice by the way: when the T-Rex walks up the camera shows it, then the
/// player makes the T-Rex charge and the ice shatters.
class Cage_Ice : public engine::Behaviour {
 public:
  static constexpr engine::Vec3 kLookPan{16, 2, 0};
  static constexpr engine::Vec3 kShellPan{8, 2, 0};

  engine::Ref<T_RexControl> rex;
  engine::Ref<engine::Object> cameraObject;
  engine::Ref<engine::Object> lookTrigger;
  engine::Ref<DinosaurAI> _dinosaurAI;
  IceShell shell;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void Update() override;
  void OnLookEnter(engine::Collider2D& other);
  void OnGuidePress(bool pressed);

  bool usable() const { return usable_; }

 private:
  engine::Routine LookRoutine();
  void RequestCharge();

  CageStage stage_;
  bool usable_ = false;
};

}  // namespace game
