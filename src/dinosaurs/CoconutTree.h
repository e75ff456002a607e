#pragma once

#include <vector>

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A palm's crown (a trigger): the T-Rex's head brushing it drops the coconuts, once.
class CoconutTree : public engine::Behaviour, public engine::SoundUser {
 public:
  /// The longest gap between two falling coconuts, seconds (drawn from [0, this)).
  static constexpr float kMaxGap = 0.8f;

  /// The coconuts hanging in the crown, in the order they fall.
  std::vector<engine::Ref<engine::Object>> cocos;

  void Fields(engine::FieldVisitor& v) { v("cocos", cocos); }
  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void OnEnter(engine::Collider2D& other);
  bool dropped() const { return dropped_; }

 private:
  engine::Routine DropRoutine();
  bool dropped_ = false;
};

}  // namespace game
