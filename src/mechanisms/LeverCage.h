#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundUser.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/CageStage.h"
#include "src/mechanisms/LeverMechanism.h"

namespace game {

class DinosaurAI;
class T_RexControl;

/// A mechanism opened by the T-Rex pulling its lever: a tap on the switch (only while the
/// player steers) sends the T-Rex walking to the stand point beside it; the pull then starts the
/// mechanism's own sequence by its lever id, on the T-Rex, which ends by handing control back.
class LeverCage : public LeverMechanism, public engine::SoundUser {
 public:
  /// Where the T-Rex stands to pull, from the switch.
  static constexpr engine::Vec2 kStandOffset{-6.3f, -1};

  engine::Ref<engine::Object> m_Switch;
  engine::Ref<engine::Object> m_SwitchBar;
  engine::Vec2 standPoint;
  engine::Ref<T_RexControl> rex;
  engine::Ref<engine::Object> cameraObject;

  void Start() override;
  /// The lever's click; a cage with a metal door adds the door's.
  void ListSounds(std::vector<std::string>& names) const override;
  /// The switch was pressed (true) or released.
  void OnSwitchPress(bool pressed);

  virtual int LeverId() const = 0;
  engine::Routine LeverRoutine(std::optional<engine::Vec3> cameraStart) override;

  /// The content is whole: the switch works (false: it stays closed and says so once).
  bool usable() const { return usable_; }

 protected:
  /// The five fields every lever cage starts with.
  void LeverFields(engine::FieldVisitor& v);
  /// The sequence the pull starts, with the camera's position when the pull began.
  virtual engine::Routine Release(engine::Vec3 cameraStart) = 0;
  /// What is missing from the content for the sequence to run, empty when nothing is.
  virtual std::string MissingContent() const { return {}; }
  /// Runs once the handshake is set up (the hoists lay their lift out here).
  virtual void StartCage() {}

  CageStage stage_;

 private:
  /// The walk ended without a pull (the way was blocked): the switch works again.
  void WalkAbandoned();

  bool usable_ = false;
};

/// Ends a cage's sequence that outlived its cage: the T-Rex gets its control back.
bool CageGone(const engine::Ref<engine::Behaviour>& cage, const engine::Ref<T_RexControl>& rex);

/// A swinging metal door (the padlocked and the hanging cage): at start the T-Rex passes
/// through it. Its cage lists the door's sound, so it is read with the level.
void ReadyMetalDoor(const CageStage& stage, engine::Object* door);
/// The metal door is let go: it falls open outwards, and the T-Rex passes through it.
void SwingOpenMetalDoor(const CageStage& stage, engine::Object* door);

/// How a cage's sequence ends once its friends are out: they run off, the camera comes back to
/// `cameraStart` and follows again, the T-Rex roars its victory and, with the friends gone, gets
/// its control back (at once if the cage goes meanwhile).
engine::Routine SeeFriendsOff(engine::Ref<engine::Behaviour> cage, CageStage stage,
                              engine::Vec3 cameraStart,
                              std::vector<engine::Ref<DinosaurAI>> friends);

}  // namespace game
