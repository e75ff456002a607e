#pragma once

#include "engine/core/Ref.h"
#include "src/mechanisms/Hoist.h"

namespace game {

class DinosaurAI;

/// A cage down in a pit: the lever slides the pit's doors apart and the lift raises the cage
/// until the dinosaur can run out.
class Cage_Hoist : public Hoist {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr int kLeverId = 602;
  static constexpr float kDoorTravel = 11.5f;
  static constexpr float kLiftHeight = 5.6f;

  engine::Ref<engine::Object> leftDoor;
  engine::Ref<engine::Object> rightDoor;
  /// Its collider is the pit's floor.
  engine::Ref<engine::Object> ground;
  engine::Ref<DinosaurAI> _dinosaurAI;

  void Fields(engine::FieldVisitor& v);
  std::string_view MechanismName() const override { return "Cage_Hoist"; }
  int LeverId() const override { return kLeverId; }

 protected:
  engine::Routine Release(engine::Vec3 c) override;
  std::string MissingContent() const override;
};

}  // namespace game
