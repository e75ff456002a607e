#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/DeckRide.h"

namespace engine {
class Collider2D;
}

namespace game {

class T_RexControl;

/// This deck numbers its states the other way round from the other lifts.
enum class MetalState { Up = 0, Down = 1 };

/// A metal deck that lifts the T-Rex up when it steps on and sinks back, empty, once it has
/// walked off the top (its leaving `downTrigger`). The jump zones below work only while the
/// deck is down.
class Bridge_Metal : public engine::Behaviour {
 public:
  static constexpr float kMoveTime = 2.5f;
  static constexpr float kPitch = 0.7f;

  MetalState state = MetalState::Down;
  engine::Ref<engine::Object> m_Bridge;
  engine::Ref<engine::Object> upTrigger;
  engine::Ref<engine::Object> downTrigger;
  /// The deck's raised local y.
  float positionY = 0;
  engine::Ref<T_RexControl> rex;
  std::vector<engine::Ref<engine::Object>> jumpT;

  void Fields(engine::FieldVisitor& v);

  void Start() override;
  void OnUpEnter(engine::Collider2D& other);
  void OnDownExit(engine::Collider2D& other);
  const DeckRide& ride() const { return ride_; }

 private:
  void SetJumpZones(bool active);
  DeckRide ride_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::MetalState> {
  static constexpr std::pair<game::MetalState, const char*> kValues[] = {
      {game::MetalState::Up, "Up"}, {game::MetalState::Down, "Down"}};
};
