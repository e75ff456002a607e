#pragma once

#include "engine/core/Ref.h"
#include "src/mechanisms/LeverCage.h"

namespace game {

/// A gate across the way: the lever swings its two wings open and the way is free.
class Cage_Orange : public LeverCage {
 public:
  static constexpr int kLeverId = 0;

  engine::Ref<engine::Object> m_LeftDoor;
  engine::Ref<engine::Object> m_RightDoor;
  /// Its collider bars the way until the gate opens.
  engine::Ref<engine::Object> m_Collder;
  float cameraMoveDis = 8.5f;

  void Fields(engine::FieldVisitor& v);
  std::string_view MechanismName() const override { return "Cage_Orange"; }
  int LeverId() const override { return kLeverId; }

 protected:
  engine::Routine Release(engine::Vec3 c) override;
  std::string MissingContent() const override;
};

}  // namespace game
