#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "src/services/SoundNames.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A bubble along the way: it bursts once when the T-Rex touches it.
class POP : public engine::Behaviour, public engine::SoundUser {
 public:
  static constexpr const char* kSound = Sound::kBigBubblePop;

  /// The object whose animator plays the burst.
  engine::Ref<engine::Object> pop;

  void Fields(engine::FieldVisitor& v) { v("pop", pop); }
  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void OnEnter(engine::Collider2D& other);
  bool burst() const { return burst_; }

 private:
  bool burst_ = false;
};

}  // namespace game
