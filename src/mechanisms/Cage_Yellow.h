#pragma once

#include "engine/core/Ref.h"
#include "src/mechanisms/LeverCage.h"

namespace engine {
class TweenPosition;
}

namespace game {

class DinosaurAI;

/// A cage with a padlock: the lever unlocks it, the door falls open and the dinosaur runs out.
class Cage_Yellow : public LeverCage {
 public:
  static constexpr int kLeverId = 501;

  float cameraMoveDis = 15;
  engine::Ref<engine::Object> door;
  engine::Ref<DinosaurAI> _dinosaurAI;
  engine::Ref<engine::TweenPosition> lockTween_1;
  engine::Ref<engine::TweenPosition> lockTween_2;

  void Fields(engine::FieldVisitor& v);
  std::string_view MechanismName() const override { return "Cage_Yellow"; }
  int LeverId() const override { return kLeverId; }
  void ListSounds(std::vector<std::string>& names) const override;

 protected:
  engine::Routine Release(engine::Vec3 c) override;
  std::string MissingContent() const override;
  /// The closed door keeps the dinosaur in, never the T-Rex walking past.
  void StartCage() override;
};

}  // namespace game
