#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

class T_RexControl;

/// Food the child taps: the T-Rex walks to the nearer end of the eat range, faces the meat and
/// eats it. A meat may also fall into place first (the battle, a toppled box heap).
class Meat : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  /// How far left and right of the meat the T-Rex may stand to eat it.
  static constexpr float kEatLeft = 5.7f;
  static constexpr float kEatRight = 5.6f;
  static constexpr int kDroppedOrder = 31;

  /// The picture: a sprite with a 2D collider (the tap target), a position tween (its fall)
  /// and a scale tween (its pulse).
  engine::Ref<engine::Object> m_Meat;

  void Fields(engine::FieldVisitor& v) { v("m_Meat", m_Meat); }

  void Start() override;
  /// The meat falls in; with `makeTappable` it can be tapped once it lies.
  engine::Routine DropIn(bool makeTappable);
  void MakeTappable();
  void OnPress(bool pressed);

  float eatMinX() const { return eatMinX_; }
  float eatMaxX() const { return eatMaxX_; }

 private:
  void Begin();

  engine::Ref<T_RexControl> rex_;
  float eatMinX_ = 0, eatMaxX_ = 0;
  bool begun_ = false;
};

}  // namespace game
