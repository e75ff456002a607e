#pragma once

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

/// Two decks hanging on ropes, a small one and a big one, each lifted by stepping into its
/// right trigger and let down by its left one.
class Bridge_Hang : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr float kLoopVolume = 0.5f;
  static constexpr float kSmallPitch = 0.65f;
  static constexpr float kBigPitch = 0.7f;
  static constexpr float kSmallRide = 3;
  static constexpr float kBigRide = 5;
  static constexpr float kEndVolume = 0.5f;

  LiftState smallState = LiftState::Down;
  LiftState bigState = LiftState::Down;
  engine::Ref<engine::Object> smallBridge;  // position tween
  engine::Ref<engine::Object> smallRope;    // scale tween
  engine::Ref<engine::Object> bigBridge;    // position tween
  engine::Ref<engine::Object> bigRope;      // scale tween
  engine::Ref<engine::Object> bigPoint;     // position tween
  engine::Ref<engine::Object> sLTrigger, sRTrigger, bLTrigger, bRTrigger;
  engine::Ref<T_RexControl> rex;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  /// A "Player" entered one of the four triggers; `big` picks the deck, `lift` its right one.
  void OnEnter(engine::Collider2D& other, bool big, bool lift);
  const DeckRide& ride(bool big) const { return big ? bigRide_ : smallRide_; }

 private:
  DeckRide smallRide_, bigRide_;
};

}  // namespace game
