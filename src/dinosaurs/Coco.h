#pragma once

#include "engine/audio/SoundUser.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

/// A coconut (kinematic while it hangs): landing on the T-Rex's head stuns it briefly; hitting
/// its body, it bounces off in front and is put away 3 s later.
class Coco : public engine::Behaviour, public engine::SoundUser {
 public:
  static constexpr const char* kHeadName = "HeadTrigger";
  static constexpr int kBouncedOrder = 150;
  static constexpr float kPutAwayAfter = 3;

  /// Optional trigger below the coconut that tells when it reached the ground.
  engine::Ref<engine::Object> m_Trigger;

  void Fields(engine::FieldVisitor& v) { v("m_Trigger", m_Trigger); }
  void Start() override;
  /// What it may play, read with its scene.
  void ListSounds(std::vector<std::string>& names) const override;
  void OnTriggerEnter(engine::Collider2D& other);
  void OnCollisionEnter(const engine::Collision2D& c);
  void OnLandingTrigger(engine::Collider2D& other);
  bool bounced() const { return bounced_; }

 private:
  bool bounced_ = false;
};

}  // namespace game
