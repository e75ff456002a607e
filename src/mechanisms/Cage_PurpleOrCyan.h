#pragma once

#include "engine/core/Ref.h"
#include "src/mechanisms/LeverCage.h"

namespace game {

class DinosaurAI;

/// A cage hanging on a rope: the lever lowers it to the ground, its door falls open and the
/// dinosaur runs out.
class Cage_PurpleOrCyan : public LeverCage {
 public:
  static constexpr int kLeverId = 1;

  float cameraPanDistance = 14;
  engine::Ref<engine::Object> cage;
  /// May be absent.
  engine::Ref<engine::Object> rope;
  engine::Ref<engine::Object> door;
  /// The cage's local y when lowered.
  float cageDownDis = -1.95f;
  engine::Ref<DinosaurAI> _dinosaurAI;

  void Fields(engine::FieldVisitor& v);
  std::string_view MechanismName() const override { return "Cage_PurpleOrCyan"; }
  int LeverId() const override { return kLeverId; }
  void ListSounds(std::vector<std::string>& names) const override;

 protected:
  engine::Routine Release(engine::Vec3 c) override;
  std::string MissingContent() const override;
  /// The closed door keeps the dinosaur in, never the T-Rex walking past.
  void StartCage() override;
};

}  // namespace game
