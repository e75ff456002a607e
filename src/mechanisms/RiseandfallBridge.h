#pragma once

#include <vector>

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

/// A board on a scissor lift that carries the T-Rex up while it stands in the up trigger and
/// back down from the down trigger; the crossed bars follow the board as it moves.
class RiseandfallBridge : public engine::Behaviour {
 public:
  static constexpr float kRise = 9.5f;
  static constexpr float kMoveTime = 2;

  LiftState state = LiftState::Down;
  engine::Ref<engine::Object> up_Trigger;
  engine::Ref<engine::Object> down_Trigger;
  engine::Ref<T_RexControl> rex;
  /// The lift's top; local (0, 0) is down, (0, 9.5) up.
  engine::Ref<engine::Object> board;
  /// The lift's base.
  engine::Ref<engine::Object> floor;
  /// Degrees of bar tilt per unit of lift height.
  float fNum = 0;
  /// The scissor bars in crossing pairs (content fills the slots).
  std::vector<engine::Ref<engine::Object>> bar = std::vector<engine::Ref<engine::Object>>(8);
  bool isLifting = false;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  void Update() override;
  /// Stay, not enter: a T-Rex already standing in the trigger when the board arrives rides on.
  void OnStay(engine::Collider2D& other, bool up);
  void LayOut();
  const DeckRide& ride() const { return ride_; }

 private:
  DeckRide ride_;
};

}  // namespace game
