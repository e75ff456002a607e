#pragma once

#include <optional>
#include <string_view>

#include "engine/audio/SoundUser.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/LeverMechanism.h"

namespace game {

class T_RexControl;

/// A sluice gate the T-Rex opens by pulling its lever: the gate rises and the way is free.
class Sluice : public LeverMechanism, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr int kLeverId = -1;
  /// Where the T-Rex stands to pull, from the switch.
  static constexpr engine::Vec2 kStandOffset{-6.3f, -1};
  static constexpr engine::Vec3 kOpenGate{0, 4.5f, 0};

  engine::Ref<engine::Object> m_Switch;
  engine::Ref<engine::Object> m_SwitchBar;
  engine::Vec2 standPoint;
  engine::Ref<engine::Object> barDoor;
  /// Its collider blocks the way until the gate opens.
  engine::Ref<engine::Object> m_Collder;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void OnSwitchPress(bool pressed);

  std::string_view MechanismName() const override { return "Sluice"; }
  engine::Routine LeverRoutine(std::optional<engine::Vec3> cameraStart) override;

 private:
  engine::Ref<T_RexControl> rex_;
};

}  // namespace game
