#pragma once

#include <utility>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/DeckRide.h"

namespace engine {
class Collider2D;
}

namespace game {

class T_RexControl;

enum class SlidingState { Left = 0, Right = 1 };

/// A deck sliding between two ends: the T-Rex stepping into the far end's trigger rides it to
/// the other side, standing still, and walks on from there.
class Bridge_Sliding : public engine::Behaviour, public engine::SoundUser {
 public:
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  static constexpr float kLoopVolume = 0.6f;
  static constexpr float kLoopPitch = 0.9f;

  SlidingState state = SlidingState::Left;
  /// The deck, with its position tween (left end to right end) set up in the content.
  engine::Ref<engine::Object> m_Bridge;
  engine::Ref<engine::Object> leftTrigger;
  engine::Ref<engine::Object> rightTrigger;
  /// Seconds from the start of a move to the rider's release.
  float moveTime = 3.5f;
  engine::Ref<T_RexControl> rex;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  void OnEnter(engine::Collider2D& other, SlidingState from);
  const DeckRide& ride() const { return ride_; }

 private:
  DeckRide ride_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SlidingState> {
  static constexpr std::pair<game::SlidingState, const char*> kValues[] = {
      {game::SlidingState::Left, "Left"}, {game::SlidingState::Right, "Right"}};
};
