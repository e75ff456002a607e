#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The wall's poster carousel: every 5 s of game time, or on a drag, every poster slides by
/// `MoveDis`, and the one pushed off the edge wraps round to the other end. With two posters or
/// fewer nothing slides (and nothing is left marked as sliding).
class PosterMove : public engine::Behaviour {
 public:
  static constexpr float kAutoInterval = 5;
  /// Game seconds after a slide's tween before the wrap.
  static constexpr float kSettle = 0.2f;

  std::vector<engine::Ref<engine::Object>> m_PosterLists;
  int MoveDis = 532;
  float MoveTime = 1;

  void Fields(engine::FieldVisitor& v) {
    v("_PosterLists", m_PosterLists);
    v("MoveDis", MoveDis);
    v("MoveTime", MoveTime);
  }
  void Update() override;

  /// A slide in `direction` (+1: posters move left, -1: right), unless one is running; the
  /// automatic timer starts again either way.
  void RequestMove(int direction);
  bool isMove() const { return isMove_; }
  float timer() const { return timer_; }

 private:
  bool CanSlide() const;
  void StartSlide(int direction);
  engine::Routine MoveRoutine(int direction);
  void WrapEdgePoster(int direction);

  bool isMove_ = false;
  float timer_ = 0;
};

}  // namespace game
