#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "src/mechanisms/LeverCage.h"

namespace game {

/// A lever cage on a scissor lift: its bars are laid out under the platform at start and every
/// frame while the platform moves.
class Hoist : public LeverCage {
 public:
  engine::Ref<engine::Object> board;
  engine::Ref<engine::Object> downBoard;
  /// Degrees of bar tilt per unit of lift height.
  float fNum = 0;
  /// In crossing pairs: an even bar and the odd one after it sit at one height.
  std::vector<engine::Ref<engine::Object>> bar;
  bool isLifting = false;

  void Update() override;
  void LayOut();

 protected:
  void HoistFields(engine::FieldVisitor& v);
  void StartCage() override { LayOut(); }
  std::string MissingContent() const override;
};

}  // namespace game
