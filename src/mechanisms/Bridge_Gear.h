#pragma once

#include <utility>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/DeckRide.h"
#include "src/mechanisms/LiftState.h"

namespace engine {
class Collider2D;
}

namespace game {

class T_RexControl;

enum class GearDirection { CW = 0, CCW = 1, Stop = 2 };

/// A deck wound up on a rope by a gear train: stepping into the right trigger lifts the T-Rex;
/// leaving the deck at the top lets it back down, the gears turning the other way.
class Bridge_Gear : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr float kMoveTime = 4;

  LiftState state = LiftState::Down;
  GearDirection direction = GearDirection::Stop;
  engine::Ref<engine::Object> bigGear, smallGear, smallGearb;
  /// The deck, with its position tween and its own trigger collider.
  engine::Ref<engine::Object> bridge;
  engine::Ref<engine::Object> rope;  // scale tween
  /// Its collider is on only while the deck is up.
  engine::Ref<engine::Object> leftTrigger;
  engine::Ref<engine::Object> rightTrigger;
  engine::Ref<T_RexControl> rex;
  bool isTurning = false;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  /// The gear train turns one degree a step for the big gear (50 a second), the small ones
  /// twice as fast, the last one the other way.
  void FixedUpdate() override;
  void OnRightEnter(engine::Collider2D& other);
  void OnDeckExit(engine::Collider2D& other);
  const DeckRide& ride() const { return ride_; }

 private:
  void Move(bool up, T_RexControl* rider);
  DeckRide ride_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::GearDirection> {
  static constexpr std::pair<game::GearDirection, const char*> kValues[] = {
      {game::GearDirection::CW, "CW"},
      {game::GearDirection::CCW, "CCW"},
      {game::GearDirection::Stop, "Stop"}};
};
