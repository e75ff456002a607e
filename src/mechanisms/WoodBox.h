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

/// One box of a heap: once armed, it breaks into its planks where it meets the ground.
class WoodBox : public engine::Behaviour {
 public:
  /// The planks, with kinematic bodies until the box breaks.
  std::vector<engine::Ref<engine::Object>> wood;

  void Fields(engine::FieldVisitor& v) { v("wood", wood); }
  /// Listens for the ground from now on (the heap calls it as it topples).
  void Arm();
  void OnStay(engine::Collider2D& other);
  bool armed() const { return armed_; }
  bool broken() const { return broken_; }

 private:
  engine::Routine FadeRoutine();
  bool armed_ = false;
  bool broken_ = false;
};

}  // namespace game
