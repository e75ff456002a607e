#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "src/mechanisms/LeverCage.h"

namespace game {

class DinosaurAI;

/// A big cage with two dinosaurs: the lever swings its bars apart and slides its gate down.
class Cage_LightBlue : public LeverCage {
 public:
  static constexpr int kLeverId = 2;
  static constexpr std::size_t kDoors = 6;
  static constexpr std::size_t kDinosaurs = 2;

  float cameraPanDistance = 16;
  /// At least six: four bars that swing, one that grows, the gate that slides.
  std::vector<engine::Ref<engine::Object>> door;
  /// At least two; the first two cheer, all of them run and are removed.
  std::vector<engine::Ref<DinosaurAI>> _dinosaurAI;

  void Fields(engine::FieldVisitor& v);
  std::string_view MechanismName() const override { return "Cage_LightBlue"; }
  int LeverId() const override { return kLeverId; }

 protected:
  engine::Routine Release(engine::Vec3 c) override;
  std::string MissingContent() const override;
};

}  // namespace game
