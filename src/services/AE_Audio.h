#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NamedOperations;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Animation-event audio ("AE"): lets the animation clips of its object play sounds; clip
/// events call these operations by name with the sound's name. The "IfVisible" ones stay silent
/// while no camera sees the object's sprite renderer (or when it has none), so off-screen creatures
/// make no noise.
class AE_Audio : public engine::Behaviour {
 public:
  /// Makes the operations callable by name; done once per animation service, by the first
  /// AE_Audio that wakes.
  static void RegisterOperations(engine::NamedOperations& operations);
  /// The one operation whose argument is several sound names, separated by single spaces;
  /// every other one takes one sound name.
  static constexpr const char* kSeveralSoundsOperation = "PlayRandomSoundOnceIfVisible";

  void PlaySound(const std::string& name);
  void PlaySoundOnce(const std::string& name);
  void PlaySoundIfVisible(const std::string& name);
  void PlaySoundOnceIfVisible(const std::string& name);
  void StopSound(const std::string& name);
  void PlaySoundLoop(const std::string& name);
  /// `names` holds sound names separated by single spaces; one of them, uniformly, once.
  void PlayRandomSoundOnceIfVisible(const std::string& names);

  void Awake() override;
  void Start() override;

  bool visible() const;

 private:
  engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace game
