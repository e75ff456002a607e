#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

class Meat;
class WoodBox;

/// A heap of wooden boxes the T-Rex knocks over at speed; the boxes break on the ground and a
/// piece of meat falls in.
class WoodBoxHeap : public engine::Behaviour {
 public:
  /// The head must come faster than this (x speed) to topple the heap.
  static constexpr float kKnockSpeed = 3;

  /// At least two boxes, each with a WoodBox and a collider.
  std::vector<engine::Ref<engine::Object>> woodBox;
  engine::Ref<Meat> _meat;

  void Fields(engine::FieldVisitor& v);
  void Start() override;
  void OnEnter(engine::Collider2D& other);
  bool toppled() const { return toppled_; }

 private:
  engine::Routine ToppleRoutine(float d);
  bool toppled_ = false;
};

}  // namespace game
