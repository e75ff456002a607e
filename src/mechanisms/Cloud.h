#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

enum class CloudDirection { Left = 0, Right = 1 };

/// A cloud shuttling between two world x positions, jumping back to the far end at each.
class Cloud : public engine::Behaviour {
 public:
  CloudDirection _moveDirection = CloudDirection::Left;
  int leftPositionX = -20;
  int rightPositionX = 20;
  /// World units per second.
  float speed = 0.3f;

  void Fields(engine::FieldVisitor& v);
  void Update() override;
};

/// Clouds in a fixed band `_MoveWidth` wide around their parent, each at its own speed.
class CloudMove : public engine::Behaviour {
 public:
  int _MoveWidth = 4096;
  float _MinSpeed = 0.01f;
  float _MaxSpeed = 0.05f;
  float currentSpeed = 0;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void Update() override;
};

}  // namespace game

template <>
struct engine::EnumNames<game::CloudDirection> {
  static constexpr std::pair<game::CloudDirection, const char*> kValues[] = {
      {game::CloudDirection::Left, "Left"}, {game::CloudDirection::Right, "Right"}};
};
