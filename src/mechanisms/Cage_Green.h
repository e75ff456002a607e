#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/CageStage.h"

namespace game {

class DinosaurAI;
class FingerTipClick;
class LeftGuideButton;
class T_RexControl;

/// A cage whose door a rope lifts over a gear: tapping the rope sends the T-Rex to bite it, and
/// walking the T-Rex backwards raises the door as far as it pulls. The first full pull frees the
/// dinosaur; later pulls only lift the door and let it drop shut again.
class Cage_Green : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  /// Where the T-Rex bites the rope, from the gear.
  static constexpr float kBiteOffset = -5.8f;
  /// The door's travel, local units; and the gear's turn at rest, degrees.
  static constexpr float kDoorTravel = 6.5f;
  static constexpr float kGearRest = 120;

  engine::Ref<engine::Object> ropePoint;
  engine::Ref<engine::Object> gear;
  float ropeTargetX = 0;
  engine::Ref<T_RexControl> rex;
  engine::Ref<engine::Object> cameraObject;
  engine::Ref<engine::Object> cageDoor;
  engine::Ref<DinosaurAI> _dinosaurAI;
  /// May be absent.
  engine::Ref<FingerTipClick> finger;
  engine::Ref<LeftGuideButton> leftGuideButton;
  bool isPulling = false;
  bool isFirstRelease = true;
  bool isRopeHeld = false;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  void Update() override;
  void OnRopeClick();

  engine::Object* ropeHandle() const { return ropeHandle_.get(); }
  bool usable() const { return usable_; }

 private:
  engine::Routine ReleaseRoutine();
  engine::Routine RecloseRoutine();
  /// Lets the rope end go and drops the door shut.
  void DropDoor();
  void ResetRope();
  /// The walk to the rope gave up: the rope sways and can be tapped again.
  void WalkAbandoned();

  CageStage stage_;
  engine::Ref<engine::Object> ropeHandle_;
  bool usable_ = false;
};

}  // namespace game
