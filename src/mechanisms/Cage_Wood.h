#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"
#include "src/mechanisms/CageStage.h"

namespace engine {
class Collider2D;
}

namespace game {

class DinosaurAI;
class T_RexControl;

/// A wooden cage smashed by the one stone the T-Rex pushes into it: the planks fly off where
/// the stone passes, and once it arrives the dinosaur is freed.
class Cage_Wood : public engine::Behaviour {
 public:
  static constexpr std::size_t kPlanks = 2;
  static constexpr int kStoneLayer = 21;
  static constexpr int kSpinTurns = 19;

  engine::Ref<engine::Object> m_Trigger;
  engine::Ref<engine::Object> stone;
  engine::Ref<T_RexControl> rex;
  engine::Ref<engine::Object> cameraObject;
  float cameraPanDistance = 15.5f;
  engine::Ref<DinosaurAI> _dinosaurAI;
  engine::Ref<engine::Object> cageDoor_1;
  engine::Ref<engine::Object> cageDoor_2;
  std::vector<engine::Ref<engine::Object>> door_1;
  std::vector<engine::Ref<engine::Object>> door_2;
  engine::Ref<engine::Object> cageWood_1;
  engine::Ref<engine::Object> cageWood_2;
  std::vector<engine::Ref<engine::Object>> wood_1;
  std::vector<engine::Ref<engine::Object>> wood_2;

  void Fields(engine::FieldVisitor& v);
  void Start() override;

  bool usable() const { return usable_; }
  bool arrived() const { return arrived_; }

 private:
  bool IsStone(const engine::Collider2D& other) const;
  void StoneArrived();
  void DoorHit(engine::Object* zone, std::vector<engine::Ref<engine::Object>>& planks);
  void WallHit(engine::Object* zone, engine::Object* flying, engine::Object* leaning,
               float torqueMin, float torqueMax, float lean);
  void Crash();
  /// A plank flies up and forwards.
  void Fling(engine::Object* plank);
  engine::Routine SpinRoutine();
  engine::Routine ReleaseRoutine();
  std::string MissingContent() const;

  CageStage stage_;
  bool usable_ = false;
  bool arrived_ = false;
};

}  // namespace game
