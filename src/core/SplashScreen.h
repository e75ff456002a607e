#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

/// The studio splash of the first scene: the studio mark's jingle, the mark sliding away, then
/// "logo".
class SplashScreen : public engine::Behaviour {
 public:
  /// Seconds from the scene's start until the change to "logo" is asked for.
  static constexpr float kSequenceSeconds = 0.7f + 0.6f + 0.5f + 1.5f + 0.3f + 0.5f;

  engine::Ref<engine::Object> m_Logo;

  void Fields(engine::FieldVisitor& v) { v("m_Logo", m_Logo); }
  void Start() override;

 private:
  engine::Routine Sequence();
};

}  // namespace game
