#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The "logo" scene: the studio mark with its jingle, then the running T-Rex with its
/// footsteps and roar, then "title". From the skip point on, a tap or key leaves at once.
class Logo : public engine::Behaviour {
 public:
  /// Seconds from the scene's start to the skip point.
  static constexpr float kSkipPoint = 0.5f + 0.7f + 0.4f + 0.5f + 1.3f + 0.2f + 0.5f + 0.5f;
  /// Seconds from the scene's start until the change to "title" is asked for.
  static constexpr float kSequenceSeconds = kSkipPoint + 2.5f + 1.35f + 4.5f;

  engine::Ref<engine::Object> m_Logo_1;
  engine::Ref<engine::Object> m_Logo_2;

  void Fields(engine::FieldVisitor& v) {
    v("m_Logo_1", m_Logo_1);
    v("m_Logo_2", m_Logo_2);
  }
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  bool skipped() const { return skipped_; }
  bool skipAllowed() const { return skipAllowed_; }

 private:
  engine::Routine Sequence();
  void StartFootsteps(float first);
  void StopFootsteps();
  /// The skip test, run in the overlay pass of every frame.
  void CheckSkip();

  bool skipped_ = true;
  bool skipAllowed_ = false;
  engine::RoutineHandle sequence_;
  engine::Runtime::SystemId overlayPass_ = 0;
};

}  // namespace game
