#pragma once

#include "engine/core/Ref.h"
#include "src/mechanisms/Hoist.h"
#include "src/mechanisms/IceShell.h"

namespace game {

class DinosaurAI;

/// A frozen dinosaur on a scissor lift: the lever raises it, then the player makes the T-Rex
/// charge (the guide button, or a tap on the right half of the screen) and the ice shatters.
class Cage_HoistIce : public Hoist {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr int kLeverId = 604;
  static constexpr float kLiftHeight = 6.5f;
  static constexpr engine::Vec3 kShellPan{8, 0, 0};

  engine::Ref<engine::Object> ground;
  engine::Ref<DinosaurAI> _dinosaurAI;
  IceShell shell;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void Update() override;
  std::string_view MechanismName() const override { return "Cage_HoistIce"; }
  int LeverId() const override { return kLeverId; }
  void OnGuidePress(bool pressed);

 protected:
  engine::Routine Release(engine::Vec3 c) override;
  std::string MissingContent() const override;
  void StartCage() override;

 private:
  void RequestCharge();
};

}  // namespace game
